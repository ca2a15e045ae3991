// The commands that open the program's dialogs around the plan: the settings and help.

#include "editor/PlanWindow.h"
#include "model/PlanDocument.h"
#include "offer/EngineContext.h"
#include "platform/SettingsStore.h"
#include "shell/HelpWindows.h"
#include "shell/MainWindow.h"
#include "shell/SettingsDialog.h"

// Hides the tips, remembers the currency before the dialog and returns at once if
// RunSettingsDialog reports false. Afterwards every plan window gets PlanChanged and a refresh is
// posted.
void TMainWindow::SettingsCommand() {
    if (fTips) fTips->HideTips();
    const int currency = fContext.Settings.Currency().Index;
    if (!RunSettingsDialog(fContext, fDialogs, this)) return;
    // Positions typed into offers keep the prices of the currency they were typed in.
    bool typedPositions = false;
    // The warning appears only if the currency index changed and at least one plan window holds
    // typed offer positions.
    for (TPlanWindow* window : PlanWindows())
        typedPositions = typedPositions || !window->Plan().UserAngebotsList.empty();
    if (fContext.Settings.Currency().Index != currency && typedPositions)
        fDialogs.ShowInfo(CurrencyChangedWarning());
    for (TPlanWindow* window : PlanWindows())
        window->PlanChanged();
    PostRefresh();
}

// Created on first use. Its topic follows the active plan: htLaying once it has shapes, otherwise
// htStart.
TTipWindow& TMainWindow::Tips() {
    if (!fTips) {
        fTips = new TTipWindow(fContext.Settings.Folders().HelpFile, this);
        fTips->StateTopic = [this] {
            const TPlanWindow* window = ActivePlanWindow();
            return window && !window->Plan().Shapes().empty() ? htLaying : htStart;
        };
        fTips->SetSwitchedOn(fContext.Settings.General().ShowTipFenster);
        // Switching the tips off in their own window is stored the same way as through the menu
        // command.
        connect(fTips, &TTipWindow::SwitchedOff, this, [this] { StoreTipSwitch(false); });
    }
    return *fTips;
}

// Updates the in-memory setting and the store, and syncs at once, so the choice is written before
// anything else runs.
void TMainWindow::StoreTipSwitch(bool On) {
    TAppSettings& settings = fContext.Settings;
    settings.General().ShowTipFenster = On;
    settings.Store().WriteBool(kGeneralKey, QStringLiteral("ShowTipFenster"), On);
    settings.Store().Sync();
}

THelpBrowser& TMainWindow::Help() {
    if (fTips) fTips->HideTips();
    // Created lazily with the help file from the settings; any visible tips are hidden first.
    if (!fHelp) fHelp = new THelpBrowser(fContext.Settings.Folders().HelpFile, this);
    return *fHelp;
}

void TMainWindow::RegisterDialogCommands() {
    fCommands->Add(
        {.Id = cmUserDataClick,
         .Text = QStringLiteral("Einste&llungen..."),
         .Hint = QStringLiteral("Ändert die permanenten Einstellungen."),
         .Enabled = [](const TCommandState& s) { return s.Initialised && !s.Terminating; },
         .Run = [this] { SettingsCommand(); }});
    fCommands->Add(
        {.Id = cmAnsichtTipFensterClick,
         .Text = QStringLiteral("So wird'gemacht"),
         .Hint = QStringLiteral("Schaltet das Tipfenster \"So wird's gemacht\" ein und aus."),
         .Enabled =
             [](const TCommandState& s) {
                 return s.Ready() && s.View == TPlanView::Overall && s.HelpFileExists;
             },
         .Run =
             [this] {
                 // Toggles the stored setting. The Checked callback reads that same setting, so
                 // the registry's Run can check the menu item afterwards.
                 const bool on = !fContext.Settings.General().ShowTipFenster;
                 StoreTipSwitch(on);
                 Tips().SetSwitchedOn(on);
             },
         .Checked = [this] { return fContext.Settings.General().ShowTipFenster; }});
    // Gets the platform's help key only if no other command claims it as its own shortcut and no
    // command registered earlier took it.
    fCommands->Add({.Id = cmHelpContentClick,
                    .Text = QStringLiteral("&Inhalt"),
                    .StandardKey = QKeySequence::HelpContents,
                    .Run = [this] { Help().ShowContents(); }});
    fCommands->Add({.Id = cmHelpKeyWordClick,
                    .Text = QStringLiteral("&Suche über Schlüsselwort"),
                    .Run = [this] { Help().ShowKeywords(); }});
    fCommands->Add({.Id = cmInfoClick, .Text = QStringLiteral("Inf&o..."), .Run = [this] {
                        if (fTips) fTips->HideTips();
                        ShowInfoBox(this, fContext.Settings.Branding);
                    }});
}

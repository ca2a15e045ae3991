// The commands of the main window and the layout of its menus. The layouts name the commands
// of the whole program in their order; a command appears once it is registered.

#include "editor/PlanWindow.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

using V = TPlanView;

// Enable rule for commands that need only the ready state, with no view or content condition.
bool Ready(const TCommandState& s) {
    return s.Ready();
}

// "&Datei": only in the views S, L and O; the plan holds something to save. Text boxes count
// as well: they are part of the plan file.
bool CanSave(const TCommandState& s) {
    // All three conditions must hold; a plan holding only text boxes can still be saved.
    return s.Ready() && s.InView({V::Substructure, V::Layer, V::Overall}) &&
           (s.HasAreas || s.HasFreeModules || s.HasTexts);
}

// The toolbar's buttons other than new and open: never in the view R or while a text box of
// the view O is edited.
bool ToolReady(const TCommandState& s) {
    // In view O with a text box being edited, every rule built on this is false.
    return s.Ready() && s.View != V::EdgeStrips && !(s.View == V::Overall && s.TextEditing);
}

// Ready and in the overall view; used directly by the line and substructure toggles and within the
// surface image rule.
bool OverallView(const TCommandState& s) {
    return s.Ready() && s.View == V::Overall;
}

} // namespace

// File, view, window, edit, tool, offer and dialog commands register first; relaying all areas is
// added last here, enabled when ready and the plan has areas.
void TMainWindow::RegisterCommands() {
    RegisterFileCommands();
    RegisterViewCommands();
    RegisterWindowCommands();
    RegisterEditCommands();
    RegisterToolCommands();
    RegisterOfferCommands();
    RegisterDialogCommands();
    // Bound to the platform's standard Refresh key.
    fCommands->Add({.Id = cmNeuVerlegenAllClick,
                    .Text = QStringLiteral("Alle Flächen neu &verlegen"),
                    .StandardKey = QKeySequence::Refresh,
                    .Hint = QStringLiteral(
                        "Verlegt alle Flächen des Plans neu und erzeugt ihre Unterkonstruktion."),
                    .Enabled = [](const TCommandState& s) { return s.Ready() && s.HasAreas; },
                    .Run = [this] { RelayAll(); }});
}

// New, Open and Quit carry no Enabled rule; Save and Save As use CanSave for the menu.
void TMainWindow::RegisterFileCommands() {
    fCommands->Add({.Id = cmNewClick,
                    .Text = QStringLiteral("&Neu"),
                    .StandardKey = QKeySequence::New,
                    .Icon = QStringLiteral(":/icons/new.svg"),
                    .Hint = QStringLiteral("Erzeugt ein neues leeres Fenster."),
                    .ToolHint = QStringLiteral("Neue Verlegeplanung."),
                    .Run = [this] { fFiles.New(); }});
    fCommands->Add({.Id = cmOpenClick,
                    .Text = QStringLiteral("Ö&ffnen..."),
                    .StandardKey = QKeySequence::Open,
                    .Icon = QStringLiteral(":/icons/open.svg"),
                    .Hint = QStringLiteral("Laden eines Dokuments aus einer Datei."),
                    .ToolHint = QStringLiteral("Verlegeplanung laden"),
                    .Run = [this] { fFiles.OpenDialog(); }});
    // The toolbar button has its own rule, ToolReady and areas only, so a plan of free modules or
    // texts alone can be saved from the menu but not from the button.
    fCommands->Add(
        {.Id = cmSaveClick,
         .Text = QStringLiteral("&Speichern"),
         .StandardKey = QKeySequence::Save,
         .Icon = QStringLiteral(":/icons/save.svg"),
         .Hint = QStringLiteral("Speichern des Dokuments"),
         .ToolHint = QStringLiteral("Verlegeplanung speichern"),
         .Enabled = &CanSave,
         .ToolEnabled = [](const TCommandState& s) { return ToolReady(s) && s.HasAreas; },
         .Run =
             [this] {
                 // Without an active plan window the command does nothing.
                 if (TPlanWindow* window = ActivePlanWindow()) fFiles.Save(*window);
             }});
    fCommands->Add({.Id = cmSaveAsClick,
                    .Text = QStringLiteral("Speichern &unter..."),
                    .StandardKey = QKeySequence::SaveAs,
                    .Hint = QStringLiteral("Speichert aktuelles Dokument under anderem Namen."),
                    .Enabled = &CanSave,
                    .Run = [this] {
                        if (TPlanWindow* window = ActivePlanWindow()) fFiles.SaveAs(*window);
                    }});
    fCommands->Add({.Id = cmQuitClick,
                    .Text = QStringLiteral("&Beenden"),
                    .StandardKey = QKeySequence::Quit,
                    .Hint = QStringLiteral("Beendet das Programm."),
                    .Run = [this] {
                        // Does nothing while fTerminating is set, so close is not called again
                        // during termination.
                        if (!fTerminating) close();
                    }});
}

void TMainWindow::RegisterViewCommands() {
    fCommands->Add({.Id = cmZoomFactorClick,
                    .Text = QStringLiteral("&Zoomfaktor"),
                    .Hint = QStringLiteral("Einstellen der Größe der Zeichenfläche."),
                    .Enabled = &Ready,
                    .Run = [this] { ZoomFactor(); }});

    // One row per view toggle: the command, text, shortcut and hint, member pointers to the view
    // flag and to the general setting it mirrors, the setting's key name, and the enable rule.
    struct TToggle {
        TCommandId Id;
        const char* Text;
        QKeyCombination Key;
        const char* Hint;
        bool TViewFlags::*Flag;
        bool TGeneralSettings::*Setting;
        const char* SettingName;
        TEnableRule Enabled;
    };
    const TToggle toggles[] = {
        {cmAnsichtImageClick, "&Oberflächenbild anzeigen", Qt::CTRL | Qt::Key_O,
         "Stellt Paneele in Normalansicht mit realistischer Oberfläche dar.", &TViewFlags::Image,
         &TGeneralSettings::ShowImage, "ShowImage",
         [](const TCommandState& s) { return OverallView(s) && s.ColorDepth >= 8; }},
        {cmAnsichtLeistenClick, "&Leisten anzeigen", Qt::CTRL | Qt::Key_L,
         "Schaltet in Normalansicht die Anzeige der Leisten ein und aus.", &TViewFlags::Leisten,
         &TGeneralSettings::ShowLeisten, "ShowLeisten", &OverallView},
        {cmAnsichtVerlattungClick, "&Unterkonstruktion anzeigen", Qt::CTRL | Qt::Key_U,
         "Schaltet in Normalansicht die Anzeige der Verlattung ein und aus.",
         &TViewFlags::Verlattung, &TGeneralSettings::ShowVerlattung, "ShowVerlattung",
         &OverallView},
        {cmAnsichtKonturBemassungClick, "Konturb&emassung anzeigen", Qt::CTRL | Qt::Key_B,
         "Schaltet die Anzeige der Konturbemassung ein und aus.", &TViewFlags::KonturBemassung,
         &TGeneralSettings::ShowBemassung, "ShowBemassung", &Ready},
        {cmAnsichtAussenbemassungClick, "Auß&enbemassung anzeigen", Qt::CTRL | Qt::Key_E,
         "Schaltet die Anzeige der Außenbemassung ein und aus.", &TViewFlags::AussenBemassung,
         &TGeneralSettings::ShowAussenBemassung, "ShowAussenBemassung", &Ready},
        {cmAnsichtZuschnittInfoClick, "&Zuschnittinformation anzeigen", Qt::CTRL | Qt::Key_Z,
         "Zeigt Zuschnittsinformation an.", &TViewFlags::ZuschnittInfo,
         &TGeneralSettings::ShowZuschnitt, "ShowZuschnitt", &Ready},
    };
    // The table is local, so each lambda captures its row and the key name by value; ToggleView
    // receives both member pointers and the key, and Checked reads the flag from fFlags through
    // its pointer.
    for (const TToggle& t : toggles) {
        const QString setting = QString::fromLatin1(t.SettingName);
        fCommands->Add({.Id = t.Id,
                        .Text = QString::fromUtf8(t.Text),
                        .Shortcut = QKeySequence(t.Key),
                        .Hint = QString::fromUtf8(t.Hint),
                        .Enabled = t.Enabled,
                        .Run = [this, t, setting] { ToggleView(t.Flag, t.Setting, setting); },
                        .Checked = [this, flag = t.Flag] { return fFlags.*flag; }});
    }
}

// Every window command here needs only the ready state.
void TMainWindow::RegisterWindowCommands() {
    fCommands->Add({.Id = cmTileClick,
                    .Text = QStringLiteral("N&ebeneinander"),
                    .Enabled = &Ready,
                    .Run = [this] { TileSideBySide(); }});
    // Cascading is left to QMdiArea, while tiling uses the vertical layout of TileSideBySide.
    fCommands->Add({.Id = cmCascadeClick,
                    .Text = QStringLiteral("&Überlappend"),
                    .Enabled = &Ready,
                    .Run = [this] { fMdi->cascadeSubWindows(); }});
    fCommands->Add({.Id = cmNewWindowClick,
                    .Text = QStringLiteral("&Neues Fenster"),
                    .Enabled = &Ready,
                    .Run = [this] { NewWindow(); }});
    fCommands->Add({.Id = cmCloseWindowClick,
                    .Text = QStringLiteral("Fenster &schließen"),
                    .StandardKey = QKeySequence::Close,
                    .Enabled = &Ready,
                    .Run = [this] { CloseActiveWindow(); }});
    fCommands->Add({.Id = cmCloseAllWindowsClick,
                    .Text = QStringLiteral("&Alle Fenster schließen"),
                    .Enabled = &Ready,
                    .Run = [this] { CloseAllCommand(); }});
}

// Each menu is a title, its entries in order with kSeparator between groups, an enable rule left
// empty here, and a callback that adds entries to the menu: recent files under Datei, the window
// list under Fenster.
void TMainWindow::SetMenuLayouts() {
    // The article master menu is listed with no entries and no callback.
    std::vector<TMenuLayout> menus{
        {QStringLiteral("&Datei"),
         {cmNewClick, cmOpenClick, cmSaveClick, cmSaveAsClick, kSeparator,
          TMenuEntry::Submenu(QStringLiteral("&Drucken")), cmPrinterSetUpClick, kSeparator,
          cmExportClick, kSeparator, cmUserDataClick, kSeparator, cmQuitClick},
         {},
         [this](QMenu& menu) { FillRecentFiles(menu); }},
        {QStringLiteral("&Bearbeiten"),
         {cmUndoClick, cmRedoClick, kSeparator, cmCopyClick, cmPasteClick, cmDelClick,
          cmSelectAllClick, kSeparator, cmMoveClick, cmRotateClick, cmDupArtikelClick},
         {},
         {}},
        {QStringLiteral("&Ansicht"),
         {cmZoomFactorClick, kSeparator, cmAnsichtImageClick, cmAnsichtLeistenClick,
          cmAnsichtVerlattungClick, cmAnsichtKonturBemassungClick, cmAnsichtAussenbemassungClick,
          cmAnsichtZuschnittInfoClick, cmAnsichtTipFensterClick},
         {},
         {}},
        {QStringLiteral("&Fläche"),
         {cmRectClick,
          cmPolyClick,
          cmPolyWizardClick,
          kSeparator,
          cmParallelClick,
          cmRandfriesClick,
          kSeparator,
          cmMirrorShapeHorzClick,
          cmMirrorShapeVertClick,
          kSeparator,
          cmDupShapeClick,
          cmAddPolyClick,
          cmSubPolyClick,
          cmIntPolyClick,
          kSeparator,
          cmMovePolyBackClick,
          cmMovePolyFrontClick,
          kSeparator,
          cmColorShapeClick,
          cmToggleShapeClick},
         {},
         {}},
        {QStringLiteral("&Verlegen"),
         {cmLattenOptionenClick,
          cmVerlegeoptionsClick,
          cmModulOptionenClick,
          cmLeistenOptionClick,
          cmTextFeldOptionenClick,
          kSeparator,
          cmNewLayerClick,
          cmDelLayerClick,
          kSeparator,
          cmVParallelClick,
          cmVEntlangClick,
          cmVFreiClick,
          cmNeuVerlegenAllClick,
          kSeparator,
          cmSaveVPatternClick,
          kSeparator,
          cmDeleteExtArtikelClick,
          cmChangeSelectedArtikelClick,
          kSeparator,
          cmBerechnenClick},
         {},
         {}},
        {QStringLiteral("Arti&kelstamm"), {}, {}, {}},
        {QStringLiteral("&Fenster"),
         {cmRenameClick, cmTileClick, cmCascadeClick, cmNewWindowClick, cmCloseWindowClick,
          cmCloseAllWindowsClick},
         {},
         [this](QMenu& menu) { FillWindowList(menu); }},
        {QStringLiteral("&Hilfe"), {cmHelpContentClick, cmHelpKeyWordClick, cmInfoClick}, {}, {}},
    };
    // Submenus are found by title: the key must match the text given to TMenuEntry::Submenu in the
    // Datei layout.
    std::map<QString, TMenuLayout> submenus;
    submenus[QStringLiteral("&Drucken")] = {
        QStringLiteral("&Drucken"),
        {cmPrintAngebotClick, cmPrintPlanClick, cmPrintSchnittListeClick},
        [](const TCommandState& s) {
            // Printing wants areas or free modules; unlike CanSave, text boxes alone do not count.
            return s.Ready() && s.InView({V::Substructure, V::Layer, V::Overall}) &&
                   (s.HasAreas || s.HasFreeModules);
        },
        {}};
    fCommands->SetMenuLayouts(std::move(menus), std::move(submenus));
}

// The open plan windows after the window commands, the active one ticked.
void TMainWindow::FillWindowList(QMenu& Menu) {
    // Without plan windows the menu gets neither separator nor entries.
    const std::vector<TPlanWindow*> windows = PlanWindows();
    if (windows.empty()) return;
    Menu.addSeparator();
    const TPlanWindow* active = ActivePlanWindow();
    int number = 0;
    for (TPlanWindow* window : windows) {
        ++number;
        // Doubled ampersands display as one, so a caption such as Plan & Co keeps its text and
        // gains no mnemonic.
        const QString caption = window->Caption().replace(u'&', QStringLiteral("&&"));
        // Only windows 1 to 9 get a digit mnemonic: the third reads &3 Plan, the tenth plain 10
        // Plan.
        auto* action = new QAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                               : QStringLiteral("%1 %2").arg(number).arg(caption),
                                   &Menu);
        // Checkable so the active window shows a tick; at build time only the window equal to the
        // active one is checked.
        action->setCheckable(true);
        action->setChecked(window == active);
        // The sub-window is found at trigger time by comparing each sub-window's widget with the
        // captured plan window.
        connect(action, &QAction::triggered, this, [this, window] {
            for (QMdiSubWindow* sub : fMdi->subWindowList())
                if (sub->widget() == window) fMdi->setActiveSubWindow(sub);
        });
        Menu.addAction(action);
    }
}

// Vertical tiling: the windows side by side, each as high as the area.
void TMainWindow::TileSideBySide() {
    // Minimised windows are left as they are; the others are laid out left to right in creation
    // order.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : fMdi->subWindowList(QMdiArea::CreationOrder))
        if (!sub->isMinimized()) windows.append(sub);
    // No windows, or only minimised ones, leave the area unchanged.
    if (windows.isEmpty()) return;
    const QSize area = fMdi->viewport()->size();
    // Integer width: a 1000-pixel viewport with three windows gives 333 each at x 0, 333 and 666,
    // leaving one pixel column free at the right.
    const int width = area.width() / int(windows.size());
    int x = 0;
    for (QMdiSubWindow* sub : windows) {
        // showNormal first, so a maximised sub-window takes the new geometry instead of staying
        // maximised.
        sub->showNormal();
        sub->setGeometry(x, 0, width, area.height());
        x += width;
    }
}

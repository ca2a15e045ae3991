#pragma once
// The identifiers of the program's commands, one named constant each. The registry, the menu
// layouts, the toolbar, the context menus and the plan window's requests name commands only
// through these, so a misspelt command does not compile. The text is the handler's name
// ("cmSaveClick"), which the actions carry as their object names. Plain data, no widgets: the
// plan window asks for commands without knowing the main window that registers them.

#include <QDebug>
#include <QString>
#include <QStringView>

#include <cstddef>

class TCommandId {
public:
    // No command.
    constexpr TCommandId() = default;
    // The id refers to the text, which must live as long as the id: a literal or a static array.
    template <std::size_t N>
    constexpr explicit TCommandId(const char16_t (&Name)[N])
        : fName(Name), fSize(qsizetype(N) - 1) {}

    constexpr bool IsNull() const { return fSize == 0; }
    QString Name() const { return QStringView(fName, fSize).toString(); }

    // Compared by text, also while compiling (TPlanRequest).
    friend constexpr bool operator==(TCommandId A, TCommandId B) {
        if (A.fSize != B.fSize) return false;
        for (qsizetype i = 0; i < A.fSize; ++i)
            if (A.fName[i] != B.fName[i]) return false;
        return true;
    }

private:
    const char16_t* fName = u"";
    qsizetype fSize = 0;
};

inline QDebug operator<<(QDebug Debug, TCommandId Id) {
    return Debug << Id.Name();
}

// "&Datei" and the toolbar
inline constexpr TCommandId cmNewClick{u"cmNewClick"};
inline constexpr TCommandId cmOpenClick{u"cmOpenClick"};
inline constexpr TCommandId cmSaveClick{u"cmSaveClick"};
inline constexpr TCommandId cmSaveAsClick{u"cmSaveAsClick"};
inline constexpr TCommandId cmPrintAngebotClick{u"cmPrintAngebotClick"};
inline constexpr TCommandId cmPrintPlanClick{u"cmPrintPlanClick"};
inline constexpr TCommandId cmPrintSchnittListeClick{u"cmPrintSchnittListeClick"};
inline constexpr TCommandId cmToolPrintPlanClick{u"cmToolPrintPlanClick"};
inline constexpr TCommandId cmPrinterSetUpClick{u"cmPrinterSetUpClick"};
inline constexpr TCommandId cmExportClick{u"cmExportClick"};
inline constexpr TCommandId cmUserDataClick{u"cmUserDataClick"};
inline constexpr TCommandId cmQuitClick{u"cmQuitClick"};

// "&Bearbeiten" and the plan's context menu
inline constexpr TCommandId cmUndoClick{u"cmUndoClick"};
inline constexpr TCommandId cmRedoClick{u"cmRedoClick"};
inline constexpr TCommandId cmCopyClick{u"cmCopyClick"};
inline constexpr TCommandId cmPasteClick{u"cmPasteClick"};
inline constexpr TCommandId cmDelClick{u"cmDelClick"};
inline constexpr TCommandId cmSelectAllClick{u"cmSelectAllClick"};
inline constexpr TCommandId cmMoveClick{u"cmMoveClick"};
inline constexpr TCommandId cmRotateClick{u"cmRotateClick"};
inline constexpr TCommandId cmDupArtikelClick{u"cmDupArtikelClick"};
inline constexpr TCommandId cmTextEigenschaftenClick{u"cmTextEigenschaftenClick"};

// "&Ansicht"
inline constexpr TCommandId cmZoomFactorClick{u"cmZoomFactorClick"};
inline constexpr TCommandId cmAnsichtImageClick{u"cmAnsichtImageClick"};
inline constexpr TCommandId cmAnsichtLeistenClick{u"cmAnsichtLeistenClick"};
inline constexpr TCommandId cmAnsichtVerlattungClick{u"cmAnsichtVerlattungClick"};
inline constexpr TCommandId cmAnsichtKonturBemassungClick{u"cmAnsichtKonturBemassungClick"};
inline constexpr TCommandId cmAnsichtAussenbemassungClick{u"cmAnsichtAussenbemassungClick"};
inline constexpr TCommandId cmAnsichtZuschnittInfoClick{u"cmAnsichtZuschnittInfoClick"};
inline constexpr TCommandId cmAnsichtTipFensterClick{u"cmAnsichtTipFensterClick"};

// "&Fläche"
inline constexpr TCommandId cmRectClick{u"cmRectClick"};
inline constexpr TCommandId cmPolyClick{u"cmPolyClick"};
inline constexpr TCommandId cmPolyWizardClick{u"cmPolyWizardClick"};
inline constexpr TCommandId cmParallelClick{u"cmParallelClick"};
inline constexpr TCommandId cmRandfriesClick{u"cmRandfriesClick"};
inline constexpr TCommandId cmMirrorShapeHorzClick{u"cmMirrorShapeHorzClick"};
inline constexpr TCommandId cmMirrorShapeVertClick{u"cmMirrorShapeVertClick"};
inline constexpr TCommandId cmDupShapeClick{u"cmDupShapeClick"};
inline constexpr TCommandId cmAddPolyClick{u"cmAddPolyClick"};
inline constexpr TCommandId cmSubPolyClick{u"cmSubPolyClick"};
inline constexpr TCommandId cmIntPolyClick{u"cmIntPolyClick"};
inline constexpr TCommandId cmMovePolyBackClick{u"cmMovePolyBackClick"};
inline constexpr TCommandId cmMovePolyFrontClick{u"cmMovePolyFrontClick"};
inline constexpr TCommandId cmColorShapeClick{u"cmColorShapeClick"};
inline constexpr TCommandId cmToggleShapeClick{u"cmToggleShapeClick"};

// "&Verlegen"
inline constexpr TCommandId cmLattenOptionenClick{u"cmLattenOptionenClick"};
inline constexpr TCommandId cmVerlegeoptionsClick{u"cmVerlegeoptionsClick"};
inline constexpr TCommandId cmModulOptionenClick{u"cmModulOptionenClick"};
inline constexpr TCommandId cmLeistenOptionClick{u"cmLeistenOptionClick"};
inline constexpr TCommandId cmTextFeldOptionenClick{u"cmTextFeldOptionenClick"};
inline constexpr TCommandId cmNewLayerClick{u"cmNewLayerClick"};
inline constexpr TCommandId cmDelLayerClick{u"cmDelLayerClick"};
inline constexpr TCommandId cmVParallelClick{u"cmVParallelClick"};
inline constexpr TCommandId cmVEntlangClick{u"cmVEntlangClick"};
inline constexpr TCommandId cmVFreiClick{u"cmVFreiClick"};
inline constexpr TCommandId cmNeuVerlegenAllClick{u"cmNeuVerlegenAllClick"};
inline constexpr TCommandId cmSaveVPatternClick{u"cmSaveVPatternClick"};
inline constexpr TCommandId cmDeleteExtArtikelClick{u"cmDeleteExtArtikelClick"};
inline constexpr TCommandId cmChangeSelectedArtikelClick{u"cmChangeSelectedArtikelClick"};
inline constexpr TCommandId cmBerechnenClick{u"cmBerechnenClick"};

// "&Fenster"
inline constexpr TCommandId cmRenameClick{u"cmRenameClick"};
inline constexpr TCommandId cmTileClick{u"cmTileClick"};
inline constexpr TCommandId cmCascadeClick{u"cmCascadeClick"};
inline constexpr TCommandId cmNewWindowClick{u"cmNewWindowClick"};
inline constexpr TCommandId cmCloseWindowClick{u"cmCloseWindowClick"};
inline constexpr TCommandId cmCloseAllWindowsClick{u"cmCloseAllWindowsClick"};

// "&Hilfe"
inline constexpr TCommandId cmHelpContentClick{u"cmHelpContentClick"};
inline constexpr TCommandId cmHelpKeyWordClick{u"cmHelpKeyWordClick"};
inline constexpr TCommandId cmInfoClick{u"cmInfoClick"};

// The commands a plan window may ask the main window to run: the options of what a double
// click hits. A test checks that the program has each of them.
inline constexpr TCommandId kPlanWindowRequests[] = {
    cmLattenOptionenClick,
    cmVerlegeoptionsClick,
    cmLeistenOptionClick,
    cmChangeSelectedArtikelClick,
};

// A command a plan window requests: one of kPlanWindowRequests, checked while compiling, so that
// the list and its test cover every request.
class TPlanRequest {
public:
    consteval TPlanRequest(TCommandId Id) : fId(Id) {
        bool listed = false;
        for (TCommandId request : kPlanWindowRequests)
            listed = listed || request == Id;
        if (!listed) throw "a plan window requests only the commands of kPlanWindowRequests";
    }
    constexpr TCommandId Id() const { return fId; }

private:
    TCommandId fId;
};

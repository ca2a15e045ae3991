#pragma once
// The document commands of the main window: a new plan, opening a plan file into a new plan
// window, saving, saving under a new name, and the question whether to save when a plan
// window closes. Every dialog goes through the main window's dialog interface.

#include <QString>

#include <memory>

class TMainWindow;
class TPlanDocument;
class TPlanWindow;

class TPlanFiles {
public:
    explicit TPlanFiles(TMainWindow& Shell) : fShell(Shell) {}

    // "&Neu": closes every plan window; unless one refused, numbering starts again and a new
    // empty plan window opens. False when a window refused.
    bool New();
    // "Ö&ffnen...": the open dialog, then Open.
    void OpenDialog();
    // Reads the file into a new plan window; the plan windows nobody has touched (no content,
    // not modified, never saved) close once it is read. On failure the load error and no new
    // window. The new window, or null.
    TPlanWindow* Open(const QString& FileName);
    // A plan read elsewhere (restored after a crash) in a new window with that caption,
    // completed as a loaded plan; it stays modified when it is.
    TPlanWindow* OpenDocument(std::unique_ptr<TPlanDocument> Plan, const QString& Caption);
    // "&Speichern": to the window's file, or as "Speichern &unter..." when it has none. True
    // when the plan was saved.
    bool Save(TPlanWindow& Window);
    // "Speichern &unter...": the save dialog, then the file; the plan takes the new name (and
    // the save folder the new folder) only once it is saved.
    bool SaveAs(TPlanWindow& Window);
    // Closing a plan window: a modified plan asks whether to save it. False keeps the window
    // open (and tells the main window that a close was refused).
    bool CloseQuery(TPlanWindow& Window);

    // The folder the file dialogs start in (SavePath).
    QString SavePath() const;
    void SetSavePath(const QString& Folder);

    // Whether the plan holds anything: areas, text boxes, free modules, offer rows or a
    // comment.
    static bool HasContent(const TPlanDocument& Plan);
    // A window nobody has touched: no content, not modified, no file.
    static bool Untouched(const TPlanWindow& Window);

    static QString CloseQuestion(const QString& Caption);

private:
    bool SaveTo(TPlanWindow& Window, const QString& FileName);

    TMainWindow& fShell;
};

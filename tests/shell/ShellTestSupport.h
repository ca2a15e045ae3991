#pragma once
// What the tests of the main window share: dialogs answered by script, a headless run in a
// temporary home, a started program on a data folder, and a laid plan made with the engine.

#include "editor/PlanWindow.h"
#include "geometry/Vektors.h"
#include "laying/ShapeLaying.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "shell/MainWindow.h"
#include "shell/ShellDialogs.h"
#include "shell/StartUp.h"
#include "support/ModalAnswers.h"
#include "support/OwnHome.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <memory>

// Answers every dialog from its queue and keeps what was asked. A dialog without a scripted
// answer is noted in Unexpected and answered "Abbrechen" (or cancelled).
class TScriptedDialogs : public IShellDialogs {
public:
    struct TQuestion {
        QString Text;
        TAnswers Buttons;
    };

    std::deque<TAnswer> Answers;
    std::deque<QString> OpenNames;
    std::deque<QString> SaveNames;
    std::deque<int> ZoomAnswers;
    // The font dialog's answers: a font, or none for "Abbrechen".
    std::deque<std::optional<QFont>> FontAnswers;
    QList<QFont> FontStarts;

    QList<TQuestion> Questions;
    QStringList Errors;
    QStringList Infos;
    QStringList Warnings; // "caption|text"
    QList<TFileDialogRequest> OpenRequests;
    QList<TFileDialogRequest> SaveRequests;
    QStringList Unexpected;
    // Print previews: their titles, and the pages painted into PreviewFile (a PDF) when set.
    QStringList Previews;
    QString PreviewFile;

    TAnswer Ask(const QString& Text, TAnswers Buttons) override {
        Questions.append({Text, Buttons});
        if (Answers.empty()) {
            Unexpected << Text;
            return TAnswer::Cancel;
        }
        const TAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void ShowError(const QString& Text) override { Errors << Text; }
    void ShowInfo(const QString& Text) override { Infos << Text; }
    void ShowWarning(const QString& Caption, const QString& Text) override {
        Warnings << Caption + u'|' + Text;
    }
    QString OpenFileName(const TFileDialogRequest& Request) override {
        OpenRequests << Request;
        return Take(OpenNames, QStringLiteral("open"));
    }
    QString SaveFileName(const TFileDialogRequest& Request) override {
        SaveRequests << Request;
        return Take(SaveNames, QStringLiteral("save"));
    }
    int ZoomIndex(int Current) override {
        if (ZoomAnswers.empty()) {
            Unexpected << QStringLiteral("zoom");
            return Current;
        }
        const int answer = ZoomAnswers.front();
        ZoomAnswers.pop_front();
        return answer;
    }

    std::optional<QFont> ChooseFont(const QFont& Start) override {
        FontStarts << Start;
        if (FontAnswers.empty()) {
            Unexpected << QStringLiteral("font");
            return std::nullopt;
        }
        const std::optional<QFont> answer = FontAnswers.front();
        FontAnswers.pop_front();
        return answer;
    }

    bool PrintPreview(const QString& Title, const TPaintJob& Paint) override {
        Previews << Title;
        if (PreviewFile.isEmpty()) return false;
        QPdfWriter writer(PreviewFile);
        QString error;
        if (!Paint(writer, &error)) {
            Errors << error;
            return false;
        }
        return true;
    }

private:
    QString Take(std::deque<QString>& Names, const QString& What) {
        if (Names.empty()) {
            Unexpected << What;
            return QString();
        }
        QString name = Names.front();
        Names.pop_front();
        return name;
    }
};

// A started program on a data folder, with its final initialisation done.
struct TStartedProgram {
    TScriptedDialogs Dialogs;
    std::unique_ptr<TProgram> Program;

    TMainWindow& Window() const { return Program->MainWindow(); }
    TEngineContext& Context() const { return Program->Context(); }
    TCommandRegistry& Commands() const { return Program->MainWindow().Commands(); }
};

// Makes the program on `DataFolder` without showing anything yet.
inline std::unique_ptr<TStartedProgram> MakeProgram(const QString& DataFolder,
                                                    const QString& PlanFile = QString()) {
    auto started = std::make_unique<TStartedProgram>();
    TStartOptions options;
    options.DataFolder = DataFolder;
    options.PlanFile = PlanFile;
    options.SplashMs = 0;
    started->Program = std::make_unique<TProgram>(options, &started->Dialogs);
    return started;
}

// The program started and through the final initialisation, with every notification handled.
inline void StartAndInitialise(TProgram& Program) {
    Program.Start();
    for (int i = 0; i < 200 && !Program.MainWindow().Initialised(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Started and through the final initialisation, with every notification handled.
inline std::unique_ptr<TStartedProgram> StartProgram(const QString& DataFolder,
                                                     const QString& PlanFile = QString()) {
    auto started = MakeProgram(DataFolder, PlanFile);
    StartAndInitialise(*started->Program);
    return started;
}

// Closed windows go at the next turn of the event loop; this is that turn.
inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A rectangle area of W x H cm at (X, Y), laid parallel to its top edge once the plan is laid.
inline TShape& AddRectangle(TEngineContext& Context, TPlanDocument& Plan, double X, double Y,
                            double W, double H) {
    auto shape = std::make_unique<TShape>();
    for (const Tgpc_vertex& v : {Tgpc_vertex{X, Y}, Tgpc_vertex{X + W, Y},
                                 Tgpc_vertex{X + W, Y + H}, Tgpc_vertex{X, Y + H}})
        shape->AddVertex(v);
    Plan.AddShape(std::move(shape));
    Plan.UpdateShapes();
    TShape& area = *Plan.Shapes().back();
    if (area.LayerCount() == 0) area.AddLayer();
    SetVerlegeRichtungParallel(Context, area, 0, TVektor(X, Y, X + W, Y));
    return area;
}

// A plan with something in it and unsaved changes.
inline void Modify(TPlanWindow& Window) {
    auto text = std::make_unique<TGraphText>();
    text->Text = QStringLiteral("Notiz");
    Window.Plan().TextList.push_back(std::move(text));
    Window.Plan().Modified = true;
}

// Every posted notification handled.
inline void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The menu of the menu bar with that title, or null.
inline QMenu* TopMenu(TMainWindow& Window, const QString& Title) {
    for (QAction* action : Window.menuBar()->actions())
        if (action->menu() && action->menu()->title() == Title) return action->menu();
    return nullptr;
}

inline bool Enabled(TMainWindow& Window, TCommandId Id) {
    return Window.Commands().Action(Id)->isEnabled();
}

// The shipped help, beside the shipped sample plans.
inline QString ShippedHelp() {
    return QFileInfo(QStringLiteral(TARV_SAMPLE_PLAN)).dir().filePath(QStringLiteral("../help"));
}

// Every shell test program runs in a home of its own.
#define TARV_SHELL_TEST_MAIN(TestClass) TARV_QT_TEST_MAIN(TestClass)

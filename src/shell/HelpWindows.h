#pragma once
// The help of the program: German HTML pages in one folder, shown in two places. The tip window
// "So wird's gemacht" is a small tool window beside the main window that follows the user's
// current step (one numbered topic page each); the help browser shows the contents and every
// page with back, forward and home. The information box shows name, version and distributor.

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QDialog;
class QTextBrowser;
class QToolButton;
class TBranding;

// Topic numbers the program asks for while the user works.
enum THelpTopic : int {
    htStart = 501,         // empty plan or start
    htFreeArea = 503,      // free area tool chosen, start point set
    htRectangle = 504,     // rectangle tool
    htFreeAreaEdge = 505,  // free area being drawn
    htLaying = 506,        // plan with areas, laying options
    htParallel = 508,      // "Verlege p&arallel zu..."
    htAlong = 509,         // "Verlege &entlang..."
    htFreeDirection = 510, // "Verlegerichtung &frei.."
    htFinish = 511,        // strips and substructure options
};
// Every topic the program shows, in the order a plan is made.
const QList<int>& HelpTopics();
// Tips are the topics 501..601; other numbers are ordinary help contexts.
bool IsTipTopic(int Topic);
// "H00501.htm" for topic 501.
QString HelpTopicFile(int Topic);
// The contents page of the help folder.
QString HelpContentsFile();
// Whether `HelpFolder` holds the help (its contents page).
bool HelpFolderExists(const QString& HelpFolder);
// The page of `Topic` in `HelpFolder`; the contents when the topic has no page of its own.
QUrl HelpPageUrl(const QString& HelpFolder, int Topic);
// The keyword list on the contents page.
QUrl HelpKeywordsUrl(const QString& HelpFolder);
// The title of the help window showing a page of that title: the page's own when it names
// the help already.
QString HelpWindowTitle(const QString& PageTitle);
// Where the help window opens: the wished size, no larger than the screen's free part, in the
// middle of the main window and wholly on that screen.
QRect HelpWindowRect(const QRect& Screen, const QRect& MainWindow, const QSize& Wished);

// Where the tip window goes: at the right edge of `Screen`, low down, wide enough for the
// longest tip line (`LineWidth` in the main window's font), 250 pixels high.
QRect TipWindowRect(const QRect& Screen, int LineWidth);

// The tip window. The main window owns one, passes the topic of every step to ShowTopic and
// the "So wird'gemacht" tick to SetSwitchedOn, and calls HideTips before dialogs, printing and
// file commands.
class TTipWindow : public QWidget {
    Q_OBJECT
public:
    TTipWindow(const QString& HelpFolder, QWidget* MainWindow);

    // The next step: shown at once while switched on, else remembered for switching on. The
    // same topic twice does nothing; 0 stands for the page of the plan's state.
    void ShowTopic(int Topic);
    // The topic of the plan's state: the start page for an empty plan, laying for a plan
    // with areas. Without it, the start page.
    std::function<int()> StateTopic;
    // The tick: on shows the remembered topic, off closes the window.
    void SetSwitchedOn(bool On);
    bool SwitchedOn() const { return fSwitchedOn; }
    // Closes the window and forgets the topic; the switch stays as it is.
    void HideTips();
    // Places the window beside the main window, at the right edge of its screen.
    void Place();

    int CurrentTopic() const { return fCurrentTopic; }
    QUrl Source() const;
    QTextBrowser* Browser() const { return fBrowser; }

signals:
    // Showing failed (no help folder): the tick must go off.
    void SwitchedOff();

private:
    bool Show(int Topic);
    int Resolved(int Topic) const;

    QString fHelpFolder;
    QPointer<QWidget> fMainWindow;
    QTextBrowser* fBrowser = nullptr;
    int fCurrentTopic = 0;
    bool fSwitchedOn = false;
    bool fPlaced = false;
};

// The help browser: the contents and every page, links between them, back, forward and home.
// A window of its own; the main window keeps one and raises it for "&Inhalt" and
// "&Suche über Schlüsselwort".
class THelpBrowser : public QWidget {
    Q_OBJECT
public:
    explicit THelpBrowser(const QString& HelpFolder, QWidget* Parent = nullptr);

    void ShowContents();
    // The keyword list ("&Suche über Schlüsselwort").
    void ShowKeywords();
    // Any help context: its page, else the contents.
    void ShowTopic(int Topic);

    QUrl Source() const;
    QTextBrowser* Browser() const { return fBrowser; }
    void Back();
    void Forward();
    void Home();

private:
    void Present(const QUrl& Page);
    void UpdateButtons();
    void PlaceOnFirstShow();

    QString fHelpFolder;
    QTextBrowser* fBrowser = nullptr;
    QToolButton* fBack = nullptr;
    QToolButton* fForward = nullptr;
    QToolButton* fHome = nullptr;
    bool fPlaced = false;
};

// The information box, caption "Information": product name, version, the distributor lines
// of the branding and "OK". Not yet shown.
QDialog* CreateInfoBox(QWidget* Parent, const TBranding& Branding);
// "Inf&o...": the information box, modal.
void ShowInfoBox(QWidget* Parent, const TBranding& Branding);

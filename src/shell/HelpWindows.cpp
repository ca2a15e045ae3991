/*
 * Builds the help's file names, page URLs and window geometry as free functions, and the two
 * windows that use them, plus the information box. Each page is a file in the help folder named H
 * plus the zero-padded topic number; index.htm is the contents page and the fallback for any topic
 * without a file. The tip window loads a page only while switched on and turns its switch off when
 * the folder has no contents page; the help browser keeps a history for back, forward and home.
 * Both windows are positioned once, on their first show, from the screen of the main window.
 */
#include "shell/HelpWindows.h"

#include "platform/Branding.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Inclusive upper end: IsTipTopic accepts 501 through 601, and nothing below htStart.
constexpr int kLastTipTopic = 601;
// The longest line a tip page is written for; the tip window is made as wide as it.
const QString kTipLine = QStringLiteral("Sie löschen eine Fläche durch Anklicken und Drücken");

QTextBrowser* NewBrowser(QWidget* Parent) {
    auto* browser = new QTextBrowser(Parent);
    // Links between pages navigate inside the browser; links to external sources are handed to
    // QDesktopServices.
    browser->setOpenLinks(true);
    browser->setOpenExternalLinks(true);
    return browser;
}

} // namespace

const QList<int>& HelpTopics() {
    static const QList<int> topics{htStart,        htRectangle,     htFreeArea,
                                   htFreeAreaEdge, htLaying,        htParallel,
                                   htAlong,        htFreeDirection, htFinish};
    return topics;
}

bool IsTipTopic(int Topic) {
    return Topic >= htStart && Topic <= kLastTipTopic;
}

QString HelpTopicFile(int Topic) {
    // Width 5, zero-padded: 501 gives H00501.htm; a number longer than five digits is written in
    // full, not cut.
    return QStringLiteral("H%1.htm").arg(Topic, 5, 10, QLatin1Char('0'));
}

QString HelpContentsFile() {
    return QStringLiteral("index.htm");
}

bool HelpFolderExists(const QString& HelpFolder) {
    // An empty name counts as no help without touching the disk; otherwise index.htm must exist as
    // a regular file.
    return !HelpFolder.isEmpty() &&
           QFileInfo(QDir(HelpFolder).filePath(HelpContentsFile())).isFile();
}

QUrl HelpPageUrl(const QString& HelpFolder, int Topic) {
    const QDir folder(HelpFolder);
    const QString page = folder.filePath(HelpTopicFile(Topic));
    // Topic 0 or less, or a topic whose file is missing, falls back to the contents page, which is
    // not itself checked here.
    if (Topic > 0 && QFileInfo(page).isFile()) return QUrl::fromLocalFile(page);
    return QUrl::fromLocalFile(folder.filePath(HelpContentsFile()));
}

QUrl HelpKeywordsUrl(const QString& HelpFolder) {
    QUrl url = HelpPageUrl(HelpFolder, 0);
    url.setFragment(QStringLiteral("stichwoerter"));
    return url;
}

QString HelpWindowTitle(const QString& PageTitle) {
    const QString help = QStringLiteral("Tarv-Hilfe");
    // A title already starting with the help title is kept so it is not prefixed twice; any other,
    // say Flächen, becomes help title, en dash, Flächen.
    if (PageTitle.isEmpty()) return help;
    if (PageTitle.startsWith(help)) return PageTitle;
    return QStringLiteral("%1 – %2").arg(help, PageTitle);
}

QRect HelpWindowRect(const QRect& Screen, const QRect& MainWindow, const QSize& Wished) {
    // At most 90 percent of the screen in each direction, which also keeps the clamp bounds below
    // in order: on 1920 by 1080 the cap is 1728 by 972, so a wished 760 by 620 stays.
    const QSize size = Wished.boundedTo(Screen.size() * 9 / 10);
    QRect rect(QPoint(0, 0), size);
    // An invalid main window rectangle, or one wholly off this screen, centres the window on the
    // screen instead.
    rect.moveCenter(MainWindow.isValid() && Screen.intersects(MainWindow) ? MainWindow.center()
                                                                          : Screen.center());
    // right()+1 is the screen's outer edge: a 760-wide rect centred at x 1800 starts at 1420 and
    // is pulled back to 1920-760 = 1160.
    rect.moveLeft(std::clamp(rect.left(), Screen.left(), Screen.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), Screen.top(), Screen.bottom() + 1 - rect.height()));
    return rect;
}

QRect TipWindowRect(const QRect& Screen, int LineWidth) {
    // The right edge keeps a sliver of 4/1024 of the screen free, as the viewer's grid did.
    const int width = std::min(LineWidth + 60, Screen.width());
    const int height = std::min(250, Screen.height());
    // On 1920 by 1080 at the origin with a 400-pixel line: width 460, right edge 1020*1920/1024 =
    // 1912, left 1452; the 64-bit product avoids int overflow.
    const int right = Screen.left() + static_cast<int>(1020LL * Screen.width() / 1024);
    // Top is 300 above the bottom, 780 in that example, leaving 50 pixels under the window; a
    // screen lower than 300 puts it at the top.
    const int top = Screen.top() + std::max(0, Screen.height() - 300);
    return QRect(std::max(Screen.left(), right - width), top, width, height);
}

// ---------------------------------------------------------------------------------------------

TTipWindow::TTipWindow(const QString& HelpFolder, QWidget* MainWindow)
    : QWidget(MainWindow, Qt::Tool), fHelpFolder(HelpFolder), fMainWindow(MainWindow) {
    setObjectName(QStringLiteral(">Tips"));
    setWindowTitle(QStringLiteral("So wird's gemacht"));
    // The user keeps working in the plan; the tips only follow.
    setAttribute(Qt::WA_ShowWithoutActivating);
    fBrowser = NewBrowser(this);
    fBrowser->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fBrowser);
}

// 0 becomes the answer of StateTopic, or htStart when StateTopic is unset; other numbers pass
// through.
int TTipWindow::Resolved(int Topic) const {
    if (Topic != 0) return Topic;
    return StateTopic ? StateTopic() : htStart;
}

void TTipWindow::ShowTopic(int Topic) {
    // The state's page is looked up again each time: the plan may have changed meanwhile.
    if (Topic == fCurrentTopic && Topic != 0) return;
    // Switched off, only the topic is stored; a failed show turns the switch off, hides the window
    // and signals, yet still stores the topic for a later try.
    if (fSwitchedOn && !Show(Resolved(Topic))) {
        fSwitchedOn = false;
        hide();
        emit SwitchedOff();
    }
    fCurrentTopic = Topic;
}

void TTipWindow::SetSwitchedOn(bool On) {
    fSwitchedOn = On;
    if (!On) {
        hide();
        return;
    }
    // On failure nothing was shown, so only the switch is reverted and SwitchedOff emitted.
    if (!Show(Resolved(fCurrentTopic))) {
        fSwitchedOn = false;
        emit SwitchedOff();
    }
}

void TTipWindow::HideTips() {
    hide();
    fCurrentTopic = 0;
    // Clearing fPlaced makes the next show place the window again, on the screen the main window
    // is on by then.
    fPlaced = false;
}

void TTipWindow::Place() {
    // fMainWindow is a QPointer: once the main window is gone, the primary screen and the
    // application font are used.
    QScreen* screen = fMainWindow ? fMainWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QFont font = fMainWindow ? fMainWindow->font() : QApplication::font();
    const int lineWidth = QFontMetrics(font).horizontalAdvance(kTipLine);
    setGeometry(TipWindowRect(screen->availableGeometry(), lineWidth));
}

QUrl TTipWindow::Source() const {
    return fBrowser->source();
}

bool TTipWindow::Show(int Topic) {
    if (!HelpFolderExists(fHelpFolder)) return false;
    const QUrl page = HelpPageUrl(fHelpFolder, Topic);
    // Reloading only on a changed URL keeps the scroll position when the same page is shown again.
    if (fBrowser->source() != page) fBrowser->setSource(page);
    if (!fPlaced) {
        Place();
        fPlaced = true;
    }
    show();
    raise();
    // The tip window shows without activating; the main window takes activation back so the
    // keyboard stays with the plan.
    if (fMainWindow && fMainWindow->isVisible()) fMainWindow->activateWindow();
    return true;
}

// ---------------------------------------------------------------------------------------------

THelpBrowser::THelpBrowser(const QString& HelpFolder, QWidget* Parent)
    : QWidget(Parent, Qt::Window), fHelpFolder(HelpFolder) {
    setObjectName(QStringLiteral("HelpBrowser"));
    setWindowTitle(QStringLiteral("Tarv-Hilfe"));
    // Makes an auto-raised tool button with text beside the icon, whose tooltip is the text
    // without the mnemonic ampersand plus the shortcut in platform notation.
    const auto button = [this](const QString& Text, QStyle::StandardPixmap Icon,
                               const QKeySequence& Key, void (THelpBrowser::*Slot)()) {
        auto* result = new QToolButton(this);
        result->setText(Text);
        result->setIcon(style()->standardIcon(Icon));
        result->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        result->setAutoRaise(true);
        result->setShortcut(Key);
        result->setToolTip(QStringLiteral("%1 (%2)").arg(QString(Text).remove(u'&'),
                                                         Key.toString(QKeySequence::NativeText)));
        connect(result, &QToolButton::clicked, this, Slot);
        return result;
    };
    fBack = button(QStringLiteral("&Zurück"), QStyle::SP_ArrowBack, QKeySequence::Back,
                   &THelpBrowser::Back);
    fForward = button(QStringLiteral("&Vorwärts"), QStyle::SP_ArrowForward, QKeySequence::Forward,
                      &THelpBrowser::Forward);
    fHome = button(QStringLiteral("&Inhalt"), QStyle::SP_DirHomeIcon,
                   QKeySequence(Qt::ALT | Qt::Key_Home), &THelpBrowser::Home);
    fBrowser = NewBrowser(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fBack);
    buttons->addWidget(fForward);
    buttons->addWidget(fHome);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(fBrowser);
    setTabOrder(fBack, fForward);
    setTabOrder(fForward, fHome);
    setTabOrder(fHome, fBrowser);

    // History changes update back and forward; the call after the connections disables both before
    // any page is loaded.
    connect(fBrowser, &QTextBrowser::backwardAvailable, this, [this] { UpdateButtons(); });
    connect(fBrowser, &QTextBrowser::forwardAvailable, this, [this] { UpdateButtons(); });
    connect(fBrowser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(HelpWindowTitle(fBrowser->documentTitle())); });
    UpdateButtons();
    // The wished size that PlaceOnFirstShow hands to HelpWindowRect.
    resize(760, 620);
}

void THelpBrowser::ShowContents() {
    Present(HelpPageUrl(fHelpFolder, 0));
}

void THelpBrowser::ShowKeywords() {
    Present(HelpKeywordsUrl(fHelpFolder));
}

void THelpBrowser::ShowTopic(int Topic) {
    Present(HelpPageUrl(fHelpFolder, Topic));
}

QUrl THelpBrowser::Source() const {
    return fBrowser->source();
}

void THelpBrowser::Back() {
    fBrowser->backward();
}

void THelpBrowser::Forward() {
    fBrowser->forward();
}

void THelpBrowser::Home() {
    // Unlike Present, this neither places nor raises the window.
    fBrowser->setSource(HelpPageUrl(fHelpFolder, 0));
}

void THelpBrowser::Present(const QUrl& Page) {
    // URLs compare with their fragments, so an identical request only raises the window, keeping
    // history and scroll position.
    if (fBrowser->source() != Page) {
        fBrowser->setSource(Page);
        // The same page with another anchor only scrolls.
        if (!Page.fragment().isEmpty()) fBrowser->scrollToAnchor(Page.fragment());
    }
    PlaceOnFirstShow();
    show();
    raise();
    activateWindow();
}

void THelpBrowser::PlaceOnFirstShow() {
    if (fPlaced) return;
    // Set before the screen check, so with no screen the placement is not retried.
    fPlaced = true;
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame the window system adds is not known before the first show: a margin for it.
    const QRect free = screen->availableGeometry().adjusted(8, 32, -8, -8);
    // Without a parent window the empty QRect is invalid, and HelpWindowRect centres on the
    // screen.
    setGeometry(HelpWindowRect(free, main ? main->frameGeometry() : QRect(), size()));
}

void THelpBrowser::UpdateButtons() {
    fBack->setEnabled(fBrowser->isBackwardAvailable());
    fForward->setEnabled(fBrowser->isForwardAvailable());
}

// ---------------------------------------------------------------------------------------------

QDialog* CreateInfoBox(QWidget* Parent, const TBranding& Branding) {
    auto* box = new QDialog(Parent);
    box->setObjectName(QStringLiteral("InfoBox"));
    box->setWindowTitle(QStringLiteral("Information"));
    // The caller owns the dialog; ShowInfoBox deletes it after exec.
    box->setAttribute(Qt::WA_DeleteOnClose, false);

    auto* picture = new QLabel(box);
    const QImage image = Branding.Bitmap(QStringLiteral("BMPINFO"));
    picture->setPixmap(image.isNull() ? QApplication::windowIcon().pixmap(64, 64)
                                      : QPixmap::fromImage(image));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Hidden only when both the branding bitmap and the window icon are empty.
    picture->setVisible(!picture->pixmap().isNull());

    auto* name = new QLabel(Branding.Text(bnCaption), box);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont big = name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    name->setFont(big);

    QString version = QCoreApplication::applicationVersion();
#ifdef TARV_VERSION
    if (version.isEmpty()) version = QStringLiteral(TARV_VERSION);
#endif
    auto* versionLabel = new QLabel(QStringLiteral("Version %1").arg(version), box);
    versionLabel->setObjectName(QStringLiteral("Version"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(versionLabel);
    texts->addSpacing(12);
    // Five distributor lines; empty ones are skipped and object names keep the offset, so a gap
    // leaves that number unused rather than renumbering.
    for (int number = bnDistributor0; number <= bnDistributor0 + 4; ++number) {
        const QString line = Branding.Text(number);
        if (line.isEmpty()) continue;
        auto* label = new QLabel(line, box);
        label->setObjectName(QStringLiteral("Distributor%1").arg(number - bnDistributor0));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addWidget(label);
    }
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, box);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, box, &QDialog::accept);

    auto* layout = new QVBoxLayout(box);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The fixed size constraint sizes the dialog to its contents and prevents resizing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return box;
}

void ShowInfoBox(QWidget* Parent, const TBranding& Branding) {
    QDialog* box = CreateInfoBox(Parent, Branding);
    // Runs modally; deleted here because delete-on-close was turned off.
    box->exec();
    delete box;
}

/*
 * Builds and drives the main window's status bar. Panel 0 is a hint panel painted by its own code,
 * and panels 1 to fPanels.size() are labels; of these only panel 4 stretches and gives way first.
 * A permanent red warning label on the right is hidden while its text is empty. An error in the
 * hint panel is shown in red for as long as a single-shot timer runs, and a hint that arrives in
 * that time is held until the timer ends. Panel widths scale with the status bar's font height.
 */
#include "shell/StatusPanels.h"

#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

THintPanel::THintPanel(QWidget* Parent) : QWidget(Parent), fErrorTimer(new QTimer(this)) {
    // The running timer is the only thing that marks the panel as showing an error.
    fErrorTimer->setSingleShot(true);
    fErrorTimer->setInterval(kErrorMs);
    connect(fErrorTimer, &QTimer::timeout, this, &THintPanel::ErrorOver);
}

void THintPanel::SetText(const QString& Text) {
    // An error stays until its time is up; the hint that came meanwhile follows it.
    fPendingHint = Text;
    if (ShowingError()) return;
    fText = Text;
    update();
}

void THintPanel::ShowError(const QString& Text) {
    // A hint from before the error is dropped, so after the error the panel is empty unless a new
    // hint comes meanwhile; a second error restarts the time.
    fPendingHint.clear();
    fText = Text;
    fErrorTimer->start();
    update();
}

bool THintPanel::ShowingError() const {
    return fErrorTimer->isActive();
}

void THintPanel::ErrorOver() {
    // When the error's time is up, the hint held back in the meantime is shown.
    fText = fPendingHint;
    update();
}

void THintPanel::SetWidths(int Minimum, int Wished) {
    fWished = Wished;
    setMinimumWidth(Minimum);
    // The wished width is both the maximum width and the width of the size hint, so the panel
    // never grows beyond it.
    setMaximumWidth(Wished);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    updateGeometry();
}

QSize THintPanel::sizeHint() const {
    return {fWished, QWidget::sizeHint().height()};
}

void THintPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool error = ShowingError();
    painter.fillRect(rect(), error ? QColor(255, 0, 0) : palette().color(QPalette::Button));
    painter.setPen(error ? QColor(255, 255, 255) : palette().color(QPalette::ButtonText));
    const QRect text = rect().adjusted(2, 0, -2, 0);
    // The text is kept to one line and elided at the right, with 2 pixels of padding on each side.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(fText, Qt::ElideRight, text.width()));
}

int TStatusPanels::Width(int Panel, const QFontMetrics& Metrics) {
    // The widths suit a font 13 pixels high; a larger one widens the panels alike, and the
    // totals panels hold at least a four-digit total.
    const double scale = std::max(1.0, Metrics.height() / 13.0);
    int width = int(kWidths[std::size_t(Panel)] * scale + 0.5);
    if (Panel >= 1 && Panel <= 3)
        width = std::max(width, Metrics.horizontalAdvance(QStringLiteral("F:9999,9 m².")) + 12);
    return width;
}

TStatusPanels::TStatusPanels(QStatusBar& StatusBar) : fHint(new THintPanel(&StatusBar)) {
    StatusBar.setSizeGripEnabled(true);
    const QFontMetrics metrics = StatusBar.fontMetrics();
    // In a narrow window (a small or high-resolution screen) the empty last panel gives way
    // first and the hints narrow down to a third, elided; nothing lies over the hints.
    fHint->setObjectName(QStringLiteral("StatusPanel0"));
    // The hints may shrink to a third of their full width, which is also their most.
    fHintWidths = {Width(0, metrics) / 3, Width(0, metrics)};
    fHint->SetWidths(fHintWidths.first, fHintWidths.second);
    fHint->setMinimumHeight(fHint->fontMetrics().height() + 6);
    StatusBar.addWidget(fHint);
    for (std::size_t i = 0; i < fPanels.size(); ++i) {
        const int panel = int(i) + 1;
        auto* label = new QLabel(&StatusBar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(panel));
        if (panel == 4) {
            label->setMinimumWidth(0);
            // Panel 4 ignores its size hint and gets stretch 1, so it takes the room left over and
            // is the first to shrink.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            label->setFixedWidth(Width(panel, metrics));
        }
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        StatusBar.addWidget(label, panel == 4 ? 1 : 0);
        fPanels[i] = label;
    }
    fWarning = new QLabel(&StatusBar);
    fWarning->setObjectName(QStringLiteral("StatusWarning"));
    fWarning->setFrameShape(QFrame::StyledPanel);
    fWarning->setFrameShadow(QFrame::Sunken);
    fWarning->setStyleSheet(QStringLiteral("QLabel { color: white; background: #c00000; "
                                           "padding: 0 4px; }"));
    fWarning->hide();
    StatusBar.addPermanentWidget(fWarning);
}

void TStatusPanels::SetWarning(const QString& Text, const QString& Detail) {
    fWarning->setText(Text);
    fWarning->setToolTip(Detail);
    // Whole: the empty panel and the hints give way to it, the hints down to a few letters.
    const int width = Text.isEmpty() ? 0 : fWarning->sizeHint().width();
    fWarning->setMinimumWidth(width);
    // The hints lose the warning's width from their minimum, but never below a quarter of it. For
    // example, with a minimum of 100, a 40-pixel warning leaves 60, while a 90-pixel one would
    // leave 10 and is raised to 25; an empty warning restores 100.
    fHint->SetWidths(std::max(fHintWidths.first - width, fHintWidths.first / 4),
                     fHintWidths.second);
    fWarning->setVisible(!Text.isEmpty());
}

QString TStatusPanels::Warning() const {
    // A hidden warning reads as empty, even if the label still holds old text.
    return fWarning->isHidden() ? QString() : fWarning->text();
}

void TStatusPanels::SetText(int Panel, const QString& Text, bool Error) {
    // Error only matters for panel 0, and panel numbers out of range are ignored.
    if (Panel == 0) {
        if (Error)
            fHint->ShowError(Text);
        else
            fHint->SetText(Text);
    } else if (Panel > 0 && Panel <= int(fPanels.size())) {
        fPanels[std::size_t(Panel - 1)]->setText(Text);
    }
}

QString TStatusPanels::Text(int Panel) const {
    if (Panel == 0) return fHint->Text();
    if (Panel > 0 && Panel <= int(fPanels.size())) return fPanels[std::size_t(Panel - 1)]->text();
    // A panel number out of range yields an empty string.
    return QString();
}

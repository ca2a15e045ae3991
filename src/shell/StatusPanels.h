#pragma once
// The status bar of the main window: five panels of 390, 60, 60, 60 and 200 pixels where the
// window is wide enough. Panel 0 shows hints and error texts (an error on a red background for
// a few seconds), panels 1 to 3 the plan totals "F:", "U:" and "S:" of the active plan window,
// panel 4 stays empty and takes what room is left. At the right end a lasting warning appears
// while something the user relies on does not work (automatic saving).

#include <QString>
#include <QWidget>

#include <array>
#include <utility>

class QFontMetrics;
class QLabel;
class QStatusBar;
class QTimer;

// Panel 0: drawn by the program, on a red background while an error is shown.
class THintPanel : public QWidget {
    Q_OBJECT
public:
    explicit THintPanel(QWidget* Parent = nullptr);

    void SetText(const QString& Text);
    // Shows the text as an error; a later hint replaces it only after the time is up.
    void ShowError(const QString& Text);
    QString Text() const { return fText; }
    bool ShowingError() const;
    // As wide as wished where there is room, never narrower than the minimum.
    void SetWidths(int Minimum, int Wished);
    QSize sizeHint() const override;

    // How long an error stays red (milliseconds).
    static constexpr int kErrorMs = 4000;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void ErrorOver();

    QString fText;
    QString fPendingHint;
    int fWished = 0;
    QTimer* fErrorTimer;
};

class TStatusPanels {
public:
    static constexpr std::array<int, 5> kWidths{390, 60, 60, 60, 200};

    explicit TStatusPanels(QStatusBar& StatusBar);
    // The width of a panel in pixels for the status bar's font.
    static int Width(int Panel, const QFontMetrics& Metrics);

    // Panel 0 takes hints and errors; the others plain texts.
    void SetText(int Panel, const QString& Text, bool Error = false);
    QString Text(int Panel) const;
    THintPanel& HintPanel() const { return *fHint; }
    // Shown until replaced; hints do not cover it. Detail is its tool tip. Empty hides it.
    void SetWarning(const QString& Text, const QString& Detail = QString());
    QString Warning() const;

private:
    THintPanel* fHint;
    QLabel* fWarning;
    std::pair<int, int> fHintWidths; // the hint panel's least and wished width
    std::array<QLabel*, 4> fPanels{};
};

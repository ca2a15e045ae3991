#pragma once
// The settings dialog "Einstellungen": currencies and VAT rates, the company address and logo,
// the offer's clerk and texts, and the print switches. Its fields mirror the user settings:
// it reads them from the store when made and whenever it is cancelled, and writes them all
// back (store and the settings in memory) when closed with OK.

#include <QDialog>
#include <QString>

#include <array>

class IShellDialogs;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class TAppSettings;
class TDoubleEdit;
class TEngineContext;
class TNumberEdit;
class TSingleEdit;
struct TUserSettings;

// Captions of the scale choices, index = PrintMassstab.
inline constexpr int kPrintScaleCount = 12;
QString PrintScaleCaption(int Index);

// Shown by the settings command when the currency changed and the current offer holds
// hand-entered lines, whose prices are in the old currency.
QString CurrencyChangedWarning();

class TDlgBenutzer : public QDialog {
    Q_OBJECT
public:
    // The fields, named as the rest of the program knows them.
    struct TFields {
        std::array<QRadioButton*, 3> RBCurrency{};
        std::array<QLineEdit*, 3> EdWaehrung{};
        std::array<TDoubleEdit*, 3> dEdMwSt{};
        QCheckBox* CBOptimize = nullptr;
        QCheckBox* CBShowAllProducts = nullptr;
        QLineEdit* edName = nullptr;
        QLineEdit* edStrasse = nullptr;
        QLineEdit* edPLZ = nullptr;
        QLineEdit* edOrt = nullptr;
        QCheckBox* cbPrintAnschrift = nullptr;
        QLineEdit* edLogoFile = nullptr; // read-only; chosen with the "..." button
        QLabel* ImgLogo = nullptr;       // the preview
        TSingleEdit* SEDLogoWidth = nullptr;
        TSingleEdit* SEDLogoHeight = nullptr;
        QCheckBox* CBPrintLogo = nullptr;
        QCheckBox* CBPrintColor = nullptr;
        QCheckBox* CBOneSheet = nullptr;
        QCheckBox* cbPrintThickFrame = nullptr;
        QCheckBox* cbPrintThickPaneel = nullptr;
        QCheckBox* cbPrintSingleItems = nullptr;
        QCheckBox* cbPrintLandscape = nullptr;
        std::array<QRadioButton*, kPrintScaleCount> RBMassstab{};
        QLineEdit* EdBearbeiter = nullptr;
        QLineEdit* EdTelefon = nullptr;
        QLineEdit* EdFax = nullptr;
        QPlainTextEdit* MemoFixKopfzeile = nullptr;
    };

    // Reads the settings into the fields (first-time defaults when any value is missing).
    TDlgBenutzer(TAppSettings& Settings, IShellDialogs& Dialogs, QWidget* Parent = nullptr);

    const TFields& Fields() const { return f; }
    QTabWidget& Pages() const { return *fPages; }

    // Store into fields; the store then holds every value, as the fields show them.
    void ReadData();
    // Fields into the store and the settings in memory.
    void WriteData();
    // 2 if the third currency is ticked, else 1 if the second, else 0.
    int WaehrungsIndex() const;

    // The "..." button: choose the company logo.
    void ChooseLogo();

    // OK: refused while a number field is invalid (its range message is shown and it gets
    // the focus); else the settings are written and the dialog closes.
    void accept() override;
    // Any other close discards the edits.
    void done(int Result) override;

private:
    void BuildCurrencyPage();
    void BuildCompanyPage();
    void BuildOfferPage();
    void BuildPrintPage();
    void ShowFields(const TUserSettings& User);
    TUserSettings FieldValues() const;
    void SetLogoFile(const QString& FileName);
    QString LogoPath(const QString& FileName) const;

    TAppSettings& fSettings;
    IShellDialogs& fDialogs;
    QTabWidget* fPages = nullptr;
    TFields f;
    QString fLogoFile;
};

// The settings command's dialog, modal: writes the settings on OK and returns whether OK was
// pressed.
bool RunSettingsDialog(TEngineContext& Context, IShellDialogs& Dialogs, QWidget* Parent);

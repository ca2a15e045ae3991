/*
 * A modal settings dialog over the user settings, with four tab pages (currency, company, offer,
 * print) built in the constructor and their widgets held in f. ReadData reloads the settings from
 * the store, shows them through ShowFields and at once writes back what the fields hold. WriteData
 * turns the fields into a TUserSettings through FieldValues and writes it to the store. done
 * writes on OK and reads again otherwise. accept first checks every number field and switches to
 * the page of one that is not valid.
 */
#include "shell/SettingsDialog.h"

#include "editor/NumberEdit.h"
#include "offer/EngineContext.h"
#include "platform/AppSettings.h"
#include "shell/ScreenFit.h"
#include "shell/ShellDialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// StoredText cuts the memo text to this many characters before each '\n' becomes "\r\n". The
// stored text can therefore be longer: 999 characters with two line breaks are stored as 1001.
constexpr int kFixKopfZeileLength = 1000;
// The preview label has this fixed size, and the logo is scaled into it with its aspect ratio
// kept.
const QSize kLogoPreviewSize(160, 100);

// A QLineEdit cuts a longer setText value to the max length, so ReadData's write-back stores the
// shortened text.
QLineEdit* TextField(int MaxLength, QWidget* Parent) {
    auto* field = new QLineEdit(Parent);
    field->setMaxLength(MaxLength);
    return field;
}

// Whole numbers in Min..Max.
TSingleEdit* WholeNumberField(int Min, int Max, QWidget* Parent) {
    auto* field = new TSingleEdit(Parent);
    field->SetMin(Min);
    field->SetMax(Max);
    field->SetDec(0);
    return field;
}

// The buddy makes the '&' shortcut in the label move the focus to Buddy.
QLabel* BuddyLabel(const QString& Text, QWidget* Buddy, QWidget* Parent) {
    auto* label = new QLabel(Text, Parent);
    label->setBuddy(Buddy);
    return label;
}

// The memo holds lines as the editor does; the offer texts keep the "\r\n" of the store.
QString ShownText(const QString& Stored) {
    // Only "\r\n" pairs become '\n'; a lone '\r' stays in the text.
    QString text = Stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString StoredText(const QString& Shown) {
    QString text = Shown.left(kFixKopfZeileLength);
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

} // namespace

// The index is both the button id in the scale group and the stored PrintMassstab. Indices outside
// 0..kPrintScaleCount-1 give an empty caption.
QString PrintScaleCaption(int Index) {
    static const char* const kCaptions[kPrintScaleCount] = {
        "Automatisch", "max. Größe   ", "1:10", "1:20", "1:25",  "1:30",
        "1:33 1/3",    "1:40",          "1:50", "1:75", "1:100", "1:200"};
    if (Index < 0 || Index >= kPrintScaleCount) return QString();
    return QString::fromUtf8(kCaptions[Index]);
}

QString CurrencyChangedWarning() {
    return QStringLiteral("Sie haben die Währung umgestellt !\r\rBitte ändern Sie die Preise der "
                          "von Hand eingegebenen \rLaufartikel im aktuellen Angebot entsprechend");
}

// The pages are added in tab order, and ReadData runs last because ShowFields needs every field of
// f built.
TDlgBenutzer::TDlgBenutzer(TAppSettings& Settings, IShellDialogs& Dialogs, QWidget* Parent)
    : QDialog(Parent), fSettings(Settings), fDialogs(Dialogs) {
    setWindowTitle(QStringLiteral("Einstellungen"));
    auto* layout = new QVBoxLayout(this);
    fPages = new QTabWidget(this);
    layout->addWidget(fPages);
    BuildCurrencyPage();
    BuildCompanyPage();
    BuildOfferPage();
    BuildPrintPage();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TDlgBenutzer::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TDlgBenutzer::reject);
    layout->addWidget(buttons);

    // Printing the address and printing the logo share the same place on the sheet.
    connect(f.cbPrintAnschrift, &QCheckBox::clicked, this, [this](bool On) {
        // clicked fires only on a user click and not on setChecked, so ShowFields can still show
        // both boxes checked when the store holds both.
        if (On) f.CBPrintLogo->setChecked(false);
    });
    connect(f.CBPrintLogo, &QCheckBox::clicked, this, [this](bool On) {
        if (On) f.cbPrintAnschrift->setChecked(false);
    });

    ReadData();
}

void TDlgBenutzer::BuildCurrencyPage() {
    auto* page = new QWidget(fPages);
    auto* layout = new QVBoxLayout(page);

    auto* group = new QGroupBox(QStringLiteral("Währungen"), page);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Währung"), group), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("MwSt."), group), 0, 2);
    // The group makes the three buttons exclusive. WaehrungsIndex reads the buttons themselves,
    // not the group ids.
    auto* currencies = new QButtonGroup(this);
    // There are three currencies, matching the fixed three-step loops in ShowFields and
    // FieldValues.
    for (int i = 0; i < 3; ++i) {
        const auto index = std::size_t(i);
        f.RBCurrency[index] = new QRadioButton(QStringLiteral("&%1.").arg(i + 1), group);
        currencies->addButton(f.RBCurrency[index], i);
        f.EdWaehrung[index] = TextField(3, group);
        f.dEdMwSt[index] = new TDoubleEdit(group);
        // The ranges reading the settings file holds the values to.
        f.dEdMwSt[index]->SetMin(TSettingRanges::Mehrwertsteuer.Min);
        f.dEdMwSt[index]->SetMax(TSettingRanges::Mehrwertsteuer.Max);
        f.dEdMwSt[index]->SetDec(TSettingRanges::Mehrwertsteuer.Decimals);
        // The widths come from the width of a digit: the currency field is 8 digits wide and the
        // VAT field 10.
        const int digit = f.EdWaehrung[index]->fontMetrics().horizontalAdvance(u'0');
        f.EdWaehrung[index]->setMaximumWidth(digit * 8);
        f.dEdMwSt[index]->setMaximumWidth(digit * 10);
        grid->addWidget(f.RBCurrency[index], i + 1, 0);
        grid->addWidget(f.EdWaehrung[index], i + 1, 1);
        grid->addWidget(f.dEdMwSt[index], i + 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("%"), group), i + 1, 3);
    }
    // The stretch in the empty column 4 keeps the fields at their width on the left.
    grid->setColumnStretch(4, 1);
    layout->addWidget(group);

    f.CBOptimize = new QCheckBox(QStringLiteral("Verschnitt&optimierung einschalten"), page);
    f.CBShowAllProducts = new QCheckBox(
        QStringLiteral("Alle Artikel, auch solche ohne Preis im Angebot anzeigen."), page);
    layout->addWidget(f.CBOptimize);
    layout->addWidget(f.CBShowAllProducts);
    layout->addStretch(1);
    fPages->addTab(page, QStringLiteral("Währung"));
}

void TDlgBenutzer::BuildCompanyPage() {
    auto* page = new QWidget(fPages);
    auto* layout = new QVBoxLayout(page);

    auto* form = new QFormLayout;
    f.edName = TextField(30, page);
    f.edStrasse = TextField(30, page);
    f.edPLZ = TextField(7, page);
    f.edOrt = TextField(30, page);
    // The postcode field is about ten digits wide; the town field takes the rest of the row
    // through its stretch of 1.
    f.edPLZ->setMaximumWidth(f.edPLZ->fontMetrics().horizontalAdvance(u'0') * 10);
    auto* place = new QHBoxLayout;
    place->addWidget(f.edPLZ);
    place->addWidget(f.edOrt, 1);
    form->addRow(BuddyLabel(QStringLiteral("&Name:"), f.edName, page), f.edName);
    form->addRow(BuddyLabel(QStringLiteral("&Straße:"), f.edStrasse, page), f.edStrasse);
    form->addRow(BuddyLabel(QStringLiteral("&PLZ, Ort:"), f.edPLZ, page), place);
    layout->addLayout(form);
    f.cbPrintAnschrift = new QCheckBox(QStringLiteral("Firmen&anschrift drucken"), page);
    layout->addWidget(f.cbPrintAnschrift);

    auto* logo = new QGroupBox(QStringLiteral("Firmenlogo"), page);
    auto* grid = new QGridLayout(logo);
    f.edLogoFile = new QLineEdit(logo);
    // Read-only: the logo changes only through ChooseLogo, which also sets fLogoFile and the
    // preview.
    f.edLogoFile->setReadOnly(true);
    auto* choose = new QPushButton(QStringLiteral("..."), logo);
    choose->setToolTip(QStringLiteral("Firmenlogo laden"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &TDlgBenutzer::ChooseLogo);
    // The label's buddy is the button, so its shortcut reaches the file chooser.
    grid->addWidget(BuddyLabel(QStringLiteral("&Datei:"), choose, logo), 0, 0);
    grid->addWidget(f.edLogoFile, 0, 1, 1, 3);
    grid->addWidget(choose, 0, 4);
    f.SEDLogoWidth = WholeNumberField(int(TSettingRanges::LogoWidth.Min),
                                      int(TSettingRanges::LogoWidth.Max), logo);
    f.SEDLogoHeight = WholeNumberField(int(TSettingRanges::LogoHeight.Min),
                                       int(TSettingRanges::LogoHeight.Max), logo);
    grid->addWidget(BuddyLabel(QStringLiteral("&Breite:"), f.SEDLogoWidth, logo), 1, 0);
    grid->addWidget(f.SEDLogoWidth, 1, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("&Höhe:"), f.SEDLogoHeight, logo), 2, 0);
    grid->addWidget(f.SEDLogoHeight, 2, 1);
    f.ImgLogo = new QLabel(logo);
    f.ImgLogo->setFixedSize(kLogoPreviewSize);
    f.ImgLogo->setAlignment(Qt::AlignCenter);
    f.ImgLogo->setFrameShape(QFrame::StyledPanel);
    // The preview spans rows 1 to 3 and columns 2 to 4, to the right of the size fields.
    grid->addWidget(f.ImgLogo, 1, 2, 3, 3, Qt::AlignRight | Qt::AlignTop);
    f.CBPrintLogo = new QCheckBox(QStringLiteral("Firmen&logo drucken"), logo);
    grid->addWidget(f.CBPrintLogo, 3, 0, 1, 2);
    grid->setColumnStretch(3, 1);
    layout->addWidget(logo);
    layout->addStretch(1);

    // Sets the Tab key order from the postcode on, through the company fields in reading order
    // down to the logo check box.
    setTabOrder(f.edPLZ, f.edOrt);
    setTabOrder(f.edOrt, f.cbPrintAnschrift);
    setTabOrder(f.cbPrintAnschrift, f.edLogoFile);
    setTabOrder(f.edLogoFile, choose);
    setTabOrder(choose, f.SEDLogoWidth);
    setTabOrder(f.SEDLogoWidth, f.SEDLogoHeight);
    setTabOrder(f.SEDLogoHeight, f.CBPrintLogo);
    fPages->addTab(page, QStringLiteral("Firma"));
}

void TDlgBenutzer::BuildOfferPage() {
    auto* page = new QWidget(fPages);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    f.EdBearbeiter = TextField(20, page);
    f.EdTelefon = TextField(20, page);
    f.EdFax = TextField(20, page);
    form->addRow(BuddyLabel(QStringLiteral("&Bearbeiter:"), f.EdBearbeiter, page), f.EdBearbeiter);
    form->addRow(BuddyLabel(QStringLiteral("&Telefon:"), f.EdTelefon, page), f.EdTelefon);
    form->addRow(BuddyLabel(QStringLiteral("Fa&x:"), f.EdFax, page), f.EdFax);
    layout->addLayout(form);
    f.MemoFixKopfzeile = new QPlainTextEdit(page);
    // Tab moves the focus instead of typing a tab into the header text.
    f.MemoFixKopfzeile->setTabChangesFocus(true);
    layout->addWidget(BuddyLabel(QStringLiteral("Feste &Kopfzeile:"), f.MemoFixKopfzeile, page));
    layout->addWidget(f.MemoFixKopfzeile, 1);
    fPages->addTab(page, QStringLiteral("Angebot"));
}

void TDlgBenutzer::BuildPrintPage() {
    auto* page = new QWidget(fPages);
    auto* layout = new QHBoxLayout(page);
    auto* switches = new QVBoxLayout;
    f.CBPrintColor = new QCheckBox(QStringLiteral("Verlegeplan in &Farbe drucken."), page);
    f.CBOneSheet =
        new QCheckBox(QStringLiteral("Ver&lattung und Verlegung getrennt drucken."), page);
    f.cbPrintThickFrame =
        new QCheckBox(QStringLiteral("Verlegefl&ächenkontur verstärkt drucken."), page);
    f.cbPrintThickPaneel = new QCheckBox(QStringLiteral("&Paneele verstärkt drucken."), page);
    f.cbPrintSingleItems =
        new QCheckBox(QStringLiteral("Bedarf an &Einzelstücken [] anzeigen."), page);
    f.cbPrintLandscape =
        new QCheckBox(QStringLiteral("Verlegeplan immer in &Querformat drucken."), page);
    for (QCheckBox* box : {f.CBPrintColor, f.CBOneSheet, f.cbPrintThickFrame, f.cbPrintThickPaneel,
                           f.cbPrintSingleItems, f.cbPrintLandscape})
        switches->addWidget(box);
    switches->addStretch(1);
    layout->addLayout(switches, 1);

    auto* scale = new QGroupBox(QStringLiteral("&Massstab:"), page);
    auto* grid = new QGridLayout(scale);
    auto* scales = new QButtonGroup(this);
    // Half the count, rounded up: 12 captions give 6 rows in two columns. Caption i goes to row i
    // % 6 and column i / 6, so "1:40" (index 7) lands in row 1, column 1.
    constexpr int kRows = (kPrintScaleCount + 1) / 2;
    for (int i = 0; i < kPrintScaleCount; ++i) {
        auto* button = new QRadioButton(PrintScaleCaption(i), scale);
        f.RBMassstab[std::size_t(i)] = button;
        scales->addButton(button, i);
        grid->addWidget(button, i % kRows, i / kRows);
    }
    layout->addWidget(scale, 0, Qt::AlignTop);
    fPages->addTab(page, QStringLiteral("Druck"));
}

void TDlgBenutzer::ShowFields(const TUserSettings& User) {
    for (std::size_t i = 0; i < 3; ++i) {
        f.EdWaehrung[i]->setText(User.Waehrung[i]);
        f.dEdMwSt[i]->SetValue(User.Mehrwertsteuer[i]);
    }
    // The clamp keeps a stored value out of range from indexing past the array: 5 shows currency 3
    // and -1 shows currency 1.
    f.RBCurrency[std::size_t(std::clamp(User.Currency, 0, 2))]->setChecked(true);
    f.CBOptimize->setChecked(User.Optimierung);
    f.edName->setText(User.FirmaName);
    f.edStrasse->setText(User.FirmaStrasse);
    f.edPLZ->setText(User.FirmaPLZ);
    f.edOrt->setText(User.FirmaOrt);
    f.cbPrintAnschrift->setChecked(User.PrintAnschrift);
    SetLogoFile(User.LogoFile);
    f.SEDLogoWidth->SetValue(float(User.LogoWidth));
    f.SEDLogoHeight->SetValue(float(User.LogoHeight));
    f.CBPrintLogo->setChecked(User.PrintLogo);
    f.CBPrintColor->setChecked(User.Farbdruck);
    // The box asks for separate printing, so it shows the inverse of OneSheet; FieldValues inverts
    // it back.
    f.CBOneSheet->setChecked(!User.OneSheet);
    f.cbPrintThickFrame->setChecked(User.PrintThickFrame);
    f.cbPrintThickPaneel->setChecked(User.PrintThickPaneel);
    f.cbPrintSingleItems->setChecked(User.PrintSingleItems);
    f.cbPrintLandscape->setChecked(User.PrintLandScape);
    f.RBMassstab[std::size_t(std::clamp(User.PrintMassstab, 0, kPrintScaleCount - 1))]->setChecked(
        true);
    f.EdBearbeiter->setText(User.Bearbeiter);
    f.EdTelefon->setText(User.Telefon);
    f.EdFax->setText(User.Fax);
    f.MemoFixKopfzeile->setPlainText(ShownText(User.FixKopfZeile));
    f.CBShowAllProducts->setChecked(User.OfferShowAllProducts);
}

TUserSettings TDlgBenutzer::FieldValues() const {
    // Values without a field here (the optimiser choice) stay as they are.
    TUserSettings user = fSettings.User();
    for (std::size_t i = 0; i < 3; ++i) {
        user.Waehrung[i] = f.EdWaehrung[i]->text();
        user.Mehrwertsteuer[i] = f.dEdMwSt[i]->Value();
    }
    user.Currency = WaehrungsIndex();
    user.Optimierung = f.CBOptimize->isChecked();
    user.FirmaName = f.edName->text();
    user.FirmaStrasse = f.edStrasse->text();
    user.FirmaPLZ = f.edPLZ->text();
    user.FirmaOrt = f.edOrt->text();
    user.PrintAnschrift = f.cbPrintAnschrift->isChecked();
    user.LogoFile = fLogoFile;
    // Value gives a float, and int() cuts off any fraction.
    user.LogoWidth = int(f.SEDLogoWidth->Value());
    user.LogoHeight = int(f.SEDLogoHeight->Value());
    user.PrintLogo = f.CBPrintLogo->isChecked();
    user.Farbdruck = f.CBPrintColor->isChecked();
    user.OneSheet = !f.CBOneSheet->isChecked();
    user.PrintThickFrame = f.cbPrintThickFrame->isChecked();
    user.PrintThickPaneel = f.cbPrintThickPaneel->isChecked();
    user.PrintSingleItems = f.cbPrintSingleItems->isChecked();
    user.PrintLandScape = f.cbPrintLandscape->isChecked();
    // With no scale checked this stays 0; the group lets at most one be checked.
    user.PrintMassstab = 0;
    for (int i = 0; i < kPrintScaleCount; ++i)
        if (f.RBMassstab[std::size_t(i)]->isChecked()) user.PrintMassstab = i;
    user.Bearbeiter = f.EdBearbeiter->text();
    user.Telefon = f.EdTelefon->text();
    user.Fax = f.EdFax->text();
    user.FixKopfZeile = StoredText(f.MemoFixKopfzeile->toPlainText());
    user.OfferShowAllProducts = f.CBShowAllProducts->isChecked();
    return user;
}

void TDlgBenutzer::ReadData() {
    // The reader falls back to the first-time defaults and writes the whole key when any
    // value is missing.
    fSettings.ReadUser();
    ShowFields(fSettings.User());
    // What the fields hold (rounded, cut to length) is what the store holds.
    WriteData();
}

void TDlgBenutzer::WriteData() {
    // The settings object takes the values first, then the store gets the same values.
    fSettings.User() = FieldValues();
    WriteUserSettings(fSettings.Store(), fSettings.User());
}

// The highest checked index wins; with the exclusive group, only one can be checked.
int TDlgBenutzer::WaehrungsIndex() const {
    if (f.RBCurrency[2]->isChecked()) return 2;
    if (f.RBCurrency[1]->isChecked()) return 1;
    return 0;
}

QString TDlgBenutzer::LogoPath(const QString& FileName) const {
    // Empty names and absolute paths come back unchanged.
    if (FileName.isEmpty() || !QFileInfo(FileName).isRelative()) return FileName;
    // A branding's logo is named without a folder: it lies in the data folder.
    QString folder = fSettings.Folders().DataFolder;
    // The folder and the name are joined without adding a separator.
    if (folder.isEmpty()) folder = fSettings.Environment().DataFolder;
    return folder + FileName;
}

void TDlgBenutzer::SetLogoFile(const QString& FileName) {
    fLogoFile = FileName;
    f.edLogoFile->setText(FileName);
    // A missing or unreadable file gives a null image, which clears the preview; the name is still
    // kept and shown.
    const QImage image = FileName.isEmpty() ? QImage() : QImage(LogoPath(FileName));
    if (image.isNull()) {
        f.ImgLogo->clear();
        return;
    }
    f.ImgLogo->setPixmap(QPixmap::fromImage(
        image.scaled(kLogoPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TDlgBenutzer::ChooseLogo() {
    TFileDialogRequest request;
    request.Title = QStringLiteral("Firmenlogo laden");
    // LogoPath turns a name without a folder into a path in the data folder, so the dialog starts
    // there.
    const QFileInfo current(LogoPath(fLogoFile));
    request.Folder = fLogoFile.isEmpty() ? QString() : current.absolutePath();
    request.FileName = current.fileName();
    request.Filter = QStringLiteral("Bitmaps, Metafiles (*.BMP *.WMF *.bmp *.wmf)");
    const QString chosen = fDialogs.OpenFileName(request);
    // The comparison ignores letter case; the same name chosen again changes nothing.
    if (chosen.isEmpty() || chosen.toUpper() == fLogoFile.toUpper()) return;
    // The wait cursor stays while the image is loaded and scaled.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetLogoFile(chosen);
    QApplication::restoreOverrideCursor();
}

void TDlgBenutzer::accept() {
    // When AcceptNumberFields reports false, the dialog stays open.
    if (!AcceptNumberFields(*this)) return;
    // A field on another page may still hold a text that was never checked: the user would
    // lose it without a word.
    for (TNumberEdit* field : std::initializer_list<TNumberEdit*>{
             f.dEdMwSt[0], f.dEdMwSt[1], f.dEdMwSt[2], f.SEDLogoWidth, f.SEDLogoHeight}) {
        if (field->IsValid()) continue;
        // Walks up the parents to the page in fPages that holds the field and shows it, so the
        // complaint is seen.
        for (QWidget* w = field->parentWidget(); w; w = w->parentWidget())
            if (fPages->indexOf(w) >= 0) fPages->setCurrentWidget(w);
        field->Complain();
        return;
    }
    QDialog::accept();
}

// Any result other than OK reads the store again, showing and writing back what it holds, so edits
// made before a cancel are dropped.
void TDlgBenutzer::done(int Result) {
    if (Result == QDialog::Accepted)
        WriteData();
    else
        ReadData();
    QDialog::done(Result);
}

bool RunSettingsDialog(TEngineContext& Context, IShellDialogs& Dialogs, QWidget* Parent) {
    TDlgBenutzer dialog(Context.Settings, Dialogs, Parent);
    // The fit happens before exec shows the dialog, as FitOnScreen requires.
    FitOnScreen(dialog);
    // True only for OK; the store was written in done.
    return dialog.exec() == QDialog::Accepted;
}

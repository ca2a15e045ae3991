/*
 * Shows a built offer in an editable dialog: a grid of its rows, the customer fields with header
 * and footer memos, the totals with a discount, and buttons to add, delete, print and export
 * positions. Every edit goes to the TOffer the dialog holds by reference. Cell edits pass through
 * TOfferCellDelegate into CommitCell, which writes the offer and then rebuilds rows and totals via
 * CalculateGrid. Customer fields and memos are copied into the offer by TakeFields, which runs
 * before printing, before exporting and in done. done runs on every close and applies the offer
 * back to its source plans. Fields and total panels are found again by object name, so the names
 * used when they are built must match the lookups.
 */
#include "shell/OfferDialog.h"

#include "catalogue/Products.h"
#include "offer/EngineContext.h"
#include "offer/OfferOdtExport.h"
#include "offer/OfferPrint.h"
#include "offer/OfferTextExport.h"
#include "platform/AppSettings.h"
#include "platform/Branding.h"
#include "platform/SettingsStore.h"
#include "shell/ScreenFit.h"
#include "shell/ShellDialogs.h"
#include "shell/TextChooser.h"
#include "shell/WaitCursor.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The cell editor starts with the number as typed, without its unit, and hands what the user
// typed to the offer rather than to the cell.
class TOfferCellDelegate : public QStyledItemDelegate {
public:
    // Parenting the delegate to the dialog ties its lifetime to the dialog it refers to.
    explicit TOfferCellDelegate(TDlgErgebnis& Dialog)
        : QStyledItemDelegate(&Dialog), fDialog(Dialog) {}

    // The pack column takes up to five digits and no sign. Quantity and unit price take an
    // optional minus, up to nine digits, then optionally a point or comma and up to six decimals,
    // so "-12,5" is accepted and "1.2.3" is not. Other columns are limited to 128 characters.
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                          const QModelIndex& Index) const override {
        auto* edit = new QLineEdit(Parent);
        const int column = Index.column();
        if (column == ocPaket)
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
        else if (column == ocMenge || column == ocEinzelpreis)
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("-?[0-9]{0,9}([.,][0-9]{0,6})?")), edit));
        else
            edit->setMaxLength(128);
        return edit;
    }
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
        static_cast<QLineEdit*>(Editor)->setText(fDialog.CellEditText(Index.row(), Index.column()));
    }
    // The model is ignored. CommitCell recalculates and ShowRows rewrites every item, so after
    // editing the cell shows the offer's own formatted value.
    void setModelData(QWidget* Editor, QAbstractItemModel*,
                      const QModelIndex& Index) const override {
        fDialog.CommitCell(Index.row(), Index.column(), static_cast<QLineEdit*>(Editor)->text());
    }

private:
    TDlgErgebnis& fDialog;
};

// "\r\n" is replaced first, so "a\r\nb" becomes "a\nb" rather than "a\n\nb".
QString MemoText(QString Text) {
    return Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// The pack column is editable in any row that has an article. Free user rows also allow the
// columns from ocBezeichnung through ocEinzelpreis, a range that relies on the column order.
bool IsEditable(const TOfferRow& Row, int Column) {
    if (Column == ocPaket) return Row.HasArticle();
    return Row.Kind == TOfferRowKind::FreeUser && Column >= ocBezeichnung &&
           Column <= ocEinzelpreis;
}

// The customer fields: object name, label, length, whether blanks are refused, the value.
struct TFieldDef {
    const char* Name;
    const char* Label;
    int Length;
    bool NoBlanks;
    // A member pointer lets one table drive both FillFields and TakeFields.
    QString TCustomer::*Value;
};
// MakeCustomerBox puts the first five entries in the left column and the rest in the right, so
// reordering entries moves fields between the columns.
constexpr TFieldDef kFields[] = {
    {"edName", "&Name:", 30, false, &TCustomer::Name},
    {"edVorName", "&Vorname:", 30, false, &TCustomer::VorName},
    {"edStrasse", "Str&asse:", 30, false, &TCustomer::Strasse},
    {"edPLZ", "&PLZ:", 7, true, &TCustomer::PLZ},
    {"edOrt", "O&rt:", 30, false, &TCustomer::Ort},
    {"edKundennummer", "&Kundennummer:", 20, false, &TCustomer::Kundennummer},
    {"edBearbeiter", "&Bearbeiter:", 20, false, &TCustomer::Bearbeiter},
    {"edTelefon", "&Telefon:", 20, true, &TCustomer::Telefon},
    {"edKommission", "Ko&mmission:", 20, false, &TCustomer::Kommission}};

} // namespace

TDlgErgebnis::TDlgErgebnis(TEngineContext& Context, IShellDialogs& Dialogs, TOffer& Offer,
                           std::vector<TOfferSource> Sources, QWidget* Parent)
    : QDialog(Parent), fContext(Context), fDialogs(Dialogs), fOffer(Offer),
      fSources(std::move(Sources)) {
    setWindowTitle(fOffer.Caption.isEmpty() ? QStringLiteral("Angebot") : fOffer.Caption);
    setSizeGripEnabled(true);

    fGrid = new QTableWidget(0, kOfferColumnCount, this);
    fGrid->setObjectName(QStringLiteral("GridResult"));
    QStringList titles;
    for (int c = 0; c < kOfferColumnCount; ++c)
        titles << OfferColumnTitle(c);
    fGrid->setHorizontalHeaderLabels(titles);
    fGrid->verticalHeader()->hide();
    fGrid->verticalHeader()->setDefaultSectionSize(fGrid->fontMetrics().height() + 8);
    fGrid->horizontalHeader()->setHighlightSections(false);
    fGrid->setWordWrap(false);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing open an editor. The dialog's event filter sees "-" and "." first
    // and uses them as commands.
    fGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    fGrid->setItemDelegate(new TOfferCellDelegate(*this));
    // With tab navigation off, Tab leaves the grid for the next widget instead of moving between
    // cells.
    fGrid->setTabKeyNavigation(false);
    // One width is needed for each of the kOfferColumnCount columns.
    const int widths[kOfferColumnCount] = {110, 50, 120, 250, 90, 120, 100};
    for (int c = 0; c < kOfferColumnCount; ++c)
        fGrid->setColumnWidth(c, widths[c]);
    fGrid->horizontalHeader()->setSectionResizeMode(ocBezeichnung, QHeaderView::Stretch);
    fGrid->installEventFilter(this);
    // Wide where the screen has room (the dialog opens as large as it wishes); on a small or
    // high-resolution screen it may shrink, the grid scrolling.
    fGrid->setMinimumSize(360, 140);
    resize(1020, 640);

    auto* hints = new QLabel(
        QStringLiteral("Der Bedarf an Einzelstücken ist in eckigen Klammern [] angegeben.\n"
                       "Sie können Positionen zufügen, entfernen oder die Menge verändern.\n"
                       "Sie können das Angebot ausdrucken oder als Textdatei für Ihre EDV "
                       "exportieren."),
        this);
    hints->setWordWrap(true);

    auto* lower = new QHBoxLayout;
    lower->addWidget(MakeCustomerBox(), 3);
    lower->addWidget(MakeTotalsBox(), 2);
    lower->addWidget(MakeButtons(), 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fGrid, 1);
    layout->addWidget(hints);
    layout->addLayout(lower);

    // Only the new row is used. It is -1 when no cell is current, which disables deleting.
    connect(fGrid, &QTableWidget::currentCellChanged, this,
            [this](int Row) { fDelete->setEnabled(Row >= 0); });

    // The fields are filled before the grid is calculated. Making the first row current then
    // enables the delete button through the signal above.
    FillFields();
    CalculateGrid();
    if (fGrid->rowCount() > 0) fGrid->setCurrentCell(0, ocPaket);
    Field("edName")->setFocus();
}

QWidget* TDlgErgebnis::MakeCustomerBox() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const TFieldDef& f : kFields) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QString::fromLatin1(f.Name));
        edit->setMaxLength(f.Length);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 8);
        // "\S*" refuses any whitespace, so for example a postcode or phone number cannot contain a
        // space.
        if (f.NoBlanks)
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\S*")), edit));
        // textEdited fires only on user input, never on setText, so FillFields does not mark the
        // offer modified. The memos' textChanged also fires on setPlainText, which is why they
        // check fFilling.
        connect(edit, &QLineEdit::textEdited, this, &TDlgErgebnis::SetModified);
        auto* label = new QLabel(QString::fromUtf8(f.Label), box);
        label->setBuddy(edit);
        // Address on the left, the customer's data on the right.
        const int column = i < 5 ? 0 : 2;
        const int row = i < 5 ? i : i - 5;
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        ++i;
    }
    const auto memo = [&](const QString& Name, const QString& Label, int Row) {
        auto* edit = new QPlainTextEdit(box);
        edit->setObjectName(Name);
        edit->setTabChangesFocus(true);
        edit->setMaximumHeight(70);
        connect(edit, &QPlainTextEdit::textChanged, this, [this] {
            if (!fFilling) SetModified();
        });
        auto* label = new QLabel(Label, box);
        label->setBuddy(edit);
        grid->addWidget(label, Row, 0, Qt::AlignTop);
        grid->addWidget(edit, Row, 1, 1, 3);
        return edit;
    };
    // Rows 5 and 6 lie below both halves of the address block, and the memos span columns 1 to 3.
    fKopf = memo(QStringLiteral("MemoKopf"), QStringLiteral("K&opfzeile:"), 5);
    fFuss = memo(QStringLiteral("MemoFuss"), QStringLiteral("&Fußzeile:"), 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* TDlgErgebnis::MakeTotalsBox() {
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    // Each panel carries the object name that ShowTotals looks up through Panel.
    const auto panel = [&](const char* Name) {
        auto* label = new QLabel(box);
        label->setObjectName(QString::fromLatin1(Name));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(130);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    form->addRow(QStringLiteral("Summe Netto:"), panel("pnNetto"));
    fRabatt = new QSpinBox(box);
    fRabatt->setObjectName(QStringLiteral("UpDownRabatt"));
    fRabatt->setRange(0, 100);
    fRabatt->setSuffix(QStringLiteral(" %"));
    fRabatt->setAlignment(Qt::AlignRight);
    // The value is set before the connection is made, so the initial discount does not call
    // SetRabatt. Later changes recompute only the totals, not the rows.
    fRabatt->setValue(fOffer.Rabatt());
    connect(fRabatt, &QSpinBox::valueChanged, this, [this](int Percent) {
        fOffer.SetRabatt(Percent);
        ShowTotals();
    });
    auto* rabattLabel = new QLabel(QStringLiteral("Rabatt:"), box);
    rabattLabel->setBuddy(fRabatt);
    form->addRow(rabattLabel, fRabatt);
    form->addRow(QStringLiteral("Summe:"), panel("pnSumme"));
    fMwStLabel = new QLabel(box);
    form->addRow(fMwStLabel, panel("pnMwSt"));
    form->addRow(QStringLiteral("Summe Brutto:"), panel("pnBrutto"));
    return box;
}

QWidget* TDlgErgebnis::MakeButtons() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // With autoDefault off, no button becomes the dialog's default, so Enter in a field or cell
    // does not click a button.
    const auto button = [&](const QString& Caption, auto Slot) {
        auto* b = new QPushButton(Caption, box);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, Slot);
        column->addWidget(b);
        return b;
    };
    button(QStringLiteral("&Drucken"), [this] { BtnPrintClick(); });
    button(QStringLiteral("S&chließen"), [this] { accept(); });
    fDelete = button(QStringLiteral("Position &löschen"), [this] { BtnDelArtikelClick(); });
    // The button stays disabled until currentCellChanged reports a row.
    fDelete->setEnabled(false);
    button(QStringLiteral("Stammpos. &zufügen"), [this] { BtnNewArtikelClick(); });
    button(QStringLiteral("&frei zufügen"), [this] { BtnAddLaufartikelClick(); });
    button(QStringLiteral("Als &Text speichern"), [this] { BtnExportClick(); });
    button(QStringLiteral("Nach &Word exportieren"), [this] { BtnExportWordClick(); });
    column->addStretch(1);
    return box;
}

// Returns nullptr when no line edit has that name. FillFields and TakeFields dereference the
// result unchecked.
QLineEdit* TDlgErgebnis::Field(const char* Name) const {
    return findChild<QLineEdit*>(QString::fromLatin1(Name));
}

QLabel* TDlgErgebnis::Panel(const char* Name) const {
    return findChild<QLabel*>(QString::fromLatin1(Name));
}

// The caption is compared including its "&" marker. The first match is returned, or nullptr when
// none matches.
QPushButton* TDlgErgebnis::Button(const QString& Caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == Caption) return b;
    return nullptr;
}

// fFilling is set only for the duration of filling, so the memos' change handler does not mark the
// offer modified.
void TDlgErgebnis::FillFields() {
    fFilling = true;
    for (const TFieldDef& f : kFields)
        Field(f.Name)->setText(fOffer.Kunde.*f.Value);
    fKopf->setPlainText(MemoText(fOffer.Kopfzeile));
    fFuss->setPlainText(MemoText(fOffer.Fusszeile));
    fFilling = false;
}

// All customer fields are overwritten from the edits. The memo text keeps the "\n" line breaks
// produced by MemoText.
void TDlgErgebnis::TakeFields() {
    for (const TFieldDef& f : kFields)
        fOffer.Kunde.*f.Value = Field(f.Name)->text();
    fOffer.Kopfzeile = fKopf->toPlainText();
    fOffer.Fusszeile = fFuss->toPlainText();
}

void TDlgErgebnis::SetModified() {
    fOffer.Modified = true;
}

// The offer is recalculated before the display is refreshed, so rows and totals show the
// recalculated values.
void TDlgErgebnis::CalculateGrid() {
    fOffer.Calculate(fContext.Catalogue);
    ShowRows();
    ShowTotals();
}

void TDlgErgebnis::ShowRows() {
    const int rows = static_cast<int>(fOffer.Rows.size());
    // Existing items are reused and only missing ones are created. setRowCount drops surplus rows
    // when the offer shrinks.
    fGrid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const TOfferRow& row = fOffer.Rows[static_cast<size_t>(r)];
        for (int c = 0; c < kOfferColumnCount; ++c) {
            QTableWidgetItem* item = fGrid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                fGrid->setItem(r, c, item);
            }
            item->setText(row.Cells[static_cast<size_t>(c)]);
            const bool editable = IsEditable(row, c);
            item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // What the user may change in their own positions stands out.
            item->setForeground(editable && row.IsUser() ? QBrush(Qt::red) : QBrush());
            // Columns from ocMenge onward hold numbers and are right-aligned.
            item->setTextAlignment(c >= ocMenge ? Qt::AlignRight | Qt::AlignVCenter
                                                : Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
}

void TDlgErgebnis::ShowTotals() {
    Panel("pnNetto")->setText(fOffer.NettoText());
    Panel("pnSumme")->setText(fOffer.SummeText());
    Panel("pnMwSt")->setText(fOffer.MwStText());
    Panel("pnBrutto")->setText(fOffer.BruttoText());
    fMwStLabel->setText(fOffer.MwStSatzText() + QStringLiteral("% MwSt:"));
}

// A row outside the offer returns false with nothing recalculated. Otherwise the grid is
// recalculated even when the setter refuses the text, so the cell falls back to the offer's value.
bool TDlgErgebnis::CommitCell(int Row, int Column, const QString& Text) {
    if (Row < 0 || Row >= static_cast<int>(fOffer.Rows.size())) return false;
    const bool ok =
        Column == ocPaket ? fOffer.SetPakete(Row, Text) : fOffer.SetFreeCell(Row, Column, Text);
    CalculateGrid();
    return ok;
}

QString TDlgErgebnis::CellEditText(int Row, int Column) const {
    return fOffer.CellEditText(Row, Column);
}

bool TDlgErgebnis::IsUserRow(int Row) const {
    return Row >= 0 && Row < static_cast<int>(fOffer.Rows.size()) &&
           fOffer.Rows[static_cast<size_t>(Row)].IsUser();
}

// Returns 0 when there is no plan or the chooser is cancelled, and callers take 0 as "stop". An
// offer with a single plan, say Id 3, returns 3 without asking.
int TDlgErgebnis::PlanForPosition() {
    const std::vector<TOfferPlan>& plans = fOffer.Plans;
    if (plans.empty()) return 0;
    if (plans.size() == 1) return plans.front().Id;
    // Asked only when the offer spans several plans.
    TDlgSelectChild chooser(plans, this);
    if (chooser.exec() != QDialog::Accepted || chooser.Selected() < 0) return 0;
    return plans[static_cast<size_t>(chooser.Selected())].Id;
}

// Cancelling either chooser leaves the offer unchanged. The new row's pack column becomes current
// so the user can type a count right away.
bool TDlgErgebnis::BtnNewArtikelClick() {
    const int plan = PlanForPosition();
    if (plan == 0) return false;
    QString artikel;
    TDlgSelectArticle chooser(fContext.Catalogue, QStringLiteral("Position zum Angebot zufügen:"),
                              this);
    if (chooser.exec() == QDialog::Accepted) artikel = chooser.Selected();
    if (artikel.isEmpty()) return false;
    const int row = fOffer.AddCataloguePosition(artikel, plan);
    CalculateGrid();
    fGrid->setCurrentCell(row, ocPaket);
    fGrid->setFocus();
    return true;
}

bool TDlgErgebnis::BtnAddLaufartikelClick() {
    const int plan = PlanForPosition();
    if (plan == 0) return false;
    const int row = fOffer.AddFreePosition(plan);
    CalculateGrid();
    fGrid->setCurrentCell(row, ocBezeichnung);
    fGrid->setFocus();
    return true;
}

// Only rows whose IsOutput is true can be deleted, and only after a Yes to the question.
bool TDlgErgebnis::BtnDelArtikelClick() {
    const int row = fGrid->currentRow();
    if (row < 0 || row >= static_cast<int>(fOffer.Rows.size()) ||
        !fOffer.Rows[static_cast<size_t>(row)].IsOutput())
        return false;
    if (fDialogs.Ask(QStringLiteral("Position:  ") + fOffer.RowSummary(row) +
                         QStringLiteral("\rwirklich aus dem Angebot entfernen ?"),
                     TAnswer::Yes | TAnswer::No) != TAnswer::Yes)
        return false;
    fOffer.DeleteRow(row);
    CalculateGrid();
    return true;
}

// A cancelled dialog returns an empty name and leaves the stored folder unchanged. Otherwise the
// chosen file's folder is remembered for the next export.
QString TDlgErgebnis::AskExportFile(const QString& Title, const QString& Filter,
                                    const QString& Suffix) {
    TSettingsStore& store = fContext.Settings.Store();
    TFileDialogRequest request;
    request.Title = Title;
    request.Folder =
        store.ReadString(kGeneralKey, QStringLiteral("OfferExportPath")).value_or(QString());
    request.Filter = Filter;
    request.DefaultSuffix = Suffix;
    const QString chosen = fDialogs.SaveFileName(request);
    if (chosen.isEmpty()) return chosen;
    store.WriteString(kGeneralKey, QStringLiteral("OfferExportPath"),
                      QFileInfo(chosen).absolutePath());
    return chosen;
}

bool TDlgErgebnis::BtnExportClick() {
    TSettingsStore& store = fContext.Settings.Store();
    const QString chosen =
        AskExportFile(QStringLiteral("Angebot als Textdatei exportieren:"),
                      QStringLiteral("Textdatei (*.txt)"), QStringLiteral("txt"));
    if (chosen.isEmpty()) return false;
    TWaitCursor wait;
    const QString fileName = WithTextSuffix(chosen);
    // The conversion flag is read and written back, so the key exists afterwards with 0 when it
    // was missing. A non-zero value is passed on as true to OfferTextBytes.
    store.WriteInteger(kGeneralKey, QStringLiteral("OfferExportFormat"), 0);
    const std::int64_t convert =
        store.ReadInteger(kGeneralKey, QStringLiteral("OfferExportConvert")).value_or(0);
    store.WriteInteger(kGeneralKey, QStringLiteral("OfferExportConvert"), convert);
    // The edits are taken first so that the exported text carries the customer data as typed.
    TakeFields();
    const QStringList lines =
        OfferTextLines(fOffer, OfferCompany(fContext.Settings.User()), QDate::currentDate());
    QString error;
    if (!WriteOfferText(fileName, OfferTextBytes(lines, convert != 0), &error)) {
        fDialogs.ShowError(error);
        return false;
    }
    return true;
}

bool TDlgErgebnis::BtnExportWordClick() {
    const QString fileName =
        AskExportFile(QStringLiteral("Angebot als Dokument exportieren:"),
                      QStringLiteral("OpenDocument-Text (*.odt)"), QStringLiteral("odt"));
    if (fileName.isEmpty()) return false;
    TWaitCursor wait;
    TakeFields();
    const QStringList notes =
        OfferNotes(fOffer, fContext.Catalogue, fContext.Settings.Folders().OfferTextFile);
    QString error;
    if (!WriteOfferOdt(fileName, fOffer, PrintSheetOf(fContext.Settings, bnOfferCredit), notes,
                       QDate::currentDate(), &error)) {
        fDialogs.ShowError(error);
        return false;
    }
    return true;
}

// The notes are built afresh from the offer, the catalogue and the offer text file each time the
// preview paints.
bool TDlgErgebnis::PaintOffer(QPagedPaintDevice& Device, QString* Error) {
    const QStringList notes =
        OfferNotes(fOffer, fContext.Catalogue, fContext.Settings.Folders().OfferTextFile);
    return PrintOffer(Device, fOffer, notes, PrintSheetOf(fContext.Settings, bnOfferCredit),
                      QDate::currentDate(), Error);
}

// The settings are stored and the print is counted before the preview opens, whatever the preview
// then does.
void TDlgErgebnis::BtnPrintClick() {
    TakeFields();
    TSettingsStore& store = fContext.Settings.Store();
    StoreOfferSettings(store, fOffer);
    CountOfferPrint(store);
    // The preview reports a failed job; it is never handed on as if it were complete.
    fDialogs.PrintPreview(
        QStringLiteral("TARV Angebot"),
        [this](QPagedPaintDevice& Device, QString* Error) { return PaintOffer(Device, Error); });
}

// A filter on the grid runs before the grid's own key handling, so "-" adds a catalogue position
// and "." deletes the current one without opening a cell editor.
bool TDlgErgebnis::eventFilter(QObject* Watched, QEvent* Event) {
    // Keys typed into an open cell editor go to the editor, not here.
    if (Watched == fGrid && Event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(Event)->text();
        if (text == u"-") {
            BtnNewArtikelClick();
            return true;
        }
        if (text == u".") {
            BtnDelArtikelClick();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// Every close, accepted or not, takes the fields and applies the offer to the plans. The settings
// are stored only on accept.
void TDlgErgebnis::done(int Result) {
    TakeFields();
    if (Result == QDialog::Accepted) StoreOfferSettings(fContext.Settings.Store(), fOffer);
    ApplyOfferToPlans(fOffer, fSources);
    QDialog::done(Result);
}

// Returns true only when the dialog was closed with Close. FitOnScreen runs before exec so the
// dialog opens within the screen.
bool ShowOfferDialog(TEngineContext& Context, IShellDialogs& Dialogs,
                     const std::vector<TOfferSource>& Sources, TOffer& Offer, QWidget* Parent) {
    TDlgErgebnis dialog(Context, Dialogs, Offer, Sources, Parent);
    FitOnScreen(dialog);
    return dialog.exec() == QDialog::Accepted;
}

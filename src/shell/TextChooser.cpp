/*
 * Builds three list dialogs that all share one vertical layout: an optional buddy label, the list,
 * and an OK/Abbrechen button box. TDlgSelectText keeps each entry's text number in the item's
 * Qt::UserRole. It refills its list every time it is shown and writes the chosen number back into
 * TextNr only when the dialog is accepted with a selection. TDlgSelectChild answers with the
 * current row. TDlgSelectArticle keeps the bare article number in Qt::UserRole, so the shown text
 * can also carry the group and product name.
 */
#include "shell/TextChooser.h"

#include "catalogue/Products.h"
#include "catalogue/TextList.h"
#include "offer/Offer.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// OK and "Abbrechen" below the list; a double click on an entry is OK.
QDialogButtonBox* AddButtons(QDialog& Dialog, QVBoxLayout& Layout, QListWidget& List) {
    // The box is created without a parent; adding it to the dialog's layout gives it the dialog as
    // parent.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    // A double click closes the dialog as accepted, so it goes through the same done() path as the
    // OK button.
    QObject::connect(&List, &QListWidget::itemDoubleClicked, &Dialog, &QDialog::accept);
    Layout.addWidget(buttons);
    return buttons;
}

// When a label is given, it becomes the list's buddy, so its & mnemonic moves focus to the list;
// an empty Label adds no label at all.
QListWidget* AddList(QDialog& Dialog, QVBoxLayout& Layout, const QString& Label) {
    auto* list = new QListWidget(&Dialog);
    if (!Label.isEmpty()) {
        auto* label = new QLabel(Label, &Dialog);
        label->setBuddy(list);
        Layout.addWidget(label);
    }
    Layout.addWidget(list);
    return list;
}

} // namespace

TDlgSelectText::TDlgSelectText(QWidget* Parent) : QDialog(Parent) {
    setWindowTitle(QStringLiteral("Text auswählen:"));
    auto* layout = new QVBoxLayout(this);
    fList = AddList(*this, *layout, QString());
    fList->setMinimumWidth(420);
    QDialogButtonBox* buttons = AddButtons(*this, *layout, *fList);
    // ActionRole keeps the edit button beside OK and Abbrechen without it closing the dialog by
    // itself.
    QPushButton* edit =
        buttons->addButton(QStringLiteral("&Bearbeiten"), QDialogButtonBox::ActionRole);
    connect(edit, &QPushButton::clicked, this, &TDlgSelectText::Edit);
    // Never through a shell: the file name is one argument, whatever it holds.
    OpenEditor = [](const QString& File) { QDesktopServices::openUrl(QUrl::fromLocalFile(File)); };
}

void TDlgSelectText::LoadDialog() {
    fList->clear();
    // Entries are matched later by the number stored in Qt::UserRole, not by row, so TextNr 7
    // selects whichever row holds entry 7.
    for (const TTextEntry& e : TextChoices(FileName)) {
        auto* item = new QListWidgetItem(e.Text, fList);
        item->setData(Qt::UserRole, e.Nr);
    }
    // Starts with no current or selected row, so SelectedText stays empty unless TextNr is found
    // below; with -1 or an unknown number nothing is selected.
    fList->setCurrentRow(-1);
    fList->clearSelection();
    if (TextNr == -1) return;
    for (int i = 0; i < fList->count(); ++i)
        if (fList->item(i)->data(Qt::UserRole).toInt() == TextNr) {
            fList->setCurrentRow(i);
            return;
        }
}

QString TDlgSelectText::SelectedText() const {
    // Reads the selection, not the current item, so a current but unselected row gives an empty
    // text.
    const QList<QListWidgetItem*> items = fList->selectedItems();
    return items.isEmpty() ? QString() : items.front()->text();
}

void TDlgSelectText::showEvent(QShowEvent* Event) {
    // Read again at every opening: the file may have been edited meanwhile.
    LoadDialog();
    QDialog::showEvent(Event);
}

void TDlgSelectText::done(int Result) {
    // Only an accepted close with a selection changes TextNr; cancel, Edit (which rejects) and OK
    // with nothing selected all leave the number that was passed in.
    if (Result == QDialog::Accepted) {
        const QList<QListWidgetItem*> items = fList->selectedItems();
        if (!items.isEmpty()) TextNr = items.front()->data(Qt::UserRole).toInt();
    }
    QDialog::done(Result);
}

void TDlgSelectText::Edit() {
    if (OpenEditor) OpenEditor(FileName);
    // Closing as rejected keeps TextNr, and the next opening reloads the edited file through
    // showEvent.
    reject();
}

TDlgSelectChild::TDlgSelectChild(const std::vector<TOfferPlan>& Plans, QWidget* Parent)
    : QDialog(Parent) {
    setWindowTitle(QStringLiteral("Artikel zuordnen:"));
    auto* layout = new QVBoxLayout(this);
    fList = AddList(*this, *layout, QStringLiteral("&Verfügbare Fenster:"));
    for (const TOfferPlan& p : Plans)
        fList->addItem(p.Caption);
    // Preselecting the first plan lets OK without a click return 0; with no plans the list stays
    // empty and Selected gives -1.
    if (fList->count() > 0) fList->setCurrentRow(0);
    AddButtons(*this, *layout, *fList);
}

int TDlgSelectChild::Selected() const {
    return fList->currentRow();
}

TDlgSelectArticle::TDlgSelectArticle(const TCatalogue& Catalogue, const QString& Caption,
                                     QWidget* Parent)
    : QDialog(Parent) {
    setWindowTitle(Caption);
    auto* layout = new QVBoxLayout(this);
    fList = AddList(*this, *layout, QStringLiteral("&Artikel:"));
    fList->setMinimumSize(460, 320);
    for (const auto& group : Catalogue.ProductGroups())
        for (int i = 0; i < group->Products.Count(); ++i) {
            const TProduct* p = group->Products.Get(i);
            // Hidden products never appear; the tab separates the article number from the group
            // and product name in the shown text.
            if (p->Hidden) continue;
            auto* item = new QListWidgetItem(
                QStringLiteral("%1\t%2 %3")
                    .arg(p->ArtikelNr.Text(), group->Name().Text(), p->Name.Text()),
                fList);
            item->setData(Qt::UserRole, p->ArtikelNr.Text());
        }
    if (fList->count() > 0) fList->setCurrentRow(0);
    AddButtons(*this, *layout, *fList);
}

QString TDlgSelectArticle::Selected() const {
    // Empty when no item is current, for example when the catalogue has no visible article.
    const QListWidgetItem* item = fList->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

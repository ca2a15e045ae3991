/*
 * Shows the zoom list as one radio button per entry, preselects the window's entry and reports the
 * chosen list index; AskZoomIndex runs the dialog modally and falls back to the passed index when
 * it is cancelled.
 */
#include "editor/ZoomDialog.h"

#include "editor/ViewState.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TZoomDialog::TZoomDialog(int ZoomIndex, QWidget* Parent)
    : QDialog(Parent), fGroup(new QButtonGroup(this)) {
    setWindowTitle(QStringLiteral("Zoomfaktor:"));
    auto* box = new QGroupBox(QStringLiteral("Aktueller Faktor:"), this);
    auto* choices = new QVBoxLayout(box);
    // An index outside the list presets the nearest end, so 9 presets "200%" (index 5) and -2
    // presets "25%".
    const int current = std::clamp(ZoomIndex, 0, int(kZoomSteps.size()) - 1);
    for (int i = 0; i < int(kZoomSteps.size()); ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(kZoomSteps[size_t(i)].Caption), box);
        // Each button's id is its zoom list index, so checkedId() gives the index directly.
        fGroup->addButton(button, i);
        choices->addWidget(button);
        if (i == current) button->setChecked(true);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
}

int TZoomDialog::ZoomIndex() const {
    return fGroup->checkedId();
}

int AskZoomIndex(int ZoomIndex, QWidget* Parent) {
    TZoomDialog dialog(ZoomIndex, Parent);
    return dialog.exec() == QDialog::Accepted ? dialog.ZoomIndex() : ZoomIndex;
}

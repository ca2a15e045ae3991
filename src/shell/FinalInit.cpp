// The final initialisation of the main window (notification 2024, once the event loop runs):
// the catalogue, the article thumbnails by the colour depth of the screen, and the defaults
// new areas are laid with.

#include "catalogue/CatalogueFiles.h"
#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "editor/Notifications.h"
#include "laying/LayingContext.h"
#include "offer/EngineContext.h"
#include "shell/MainWindow.h"
#include "shell/StatusPanels.h"
#include "substructure/SubstructureDefaults.h"

#include <QApplication>
#include <QFileInfo>

#include <utility>

namespace {

const QString kColorWarning = QStringLiteral(
    "Für die realistische Darstellung der Paneelen muß Ihre Graphikkarte auf HiColor (16 Bit) "
    "oder TrueColor (24 Bit) eingestellt sein. Klicken Sie auf \"Ja\" um diese Einstellung jetzt "
    "zu ändern. Klicken Sie auf \"Nein\" um sie nicht zu ändern. Klicken Sie auf \"Ignorieren\" "
    "um diese Meldung nicht mehr anzuzeigen.");

// Whether the catalogue has an article new areas can be laid with: the board or panel of
// that number, or any panel.
bool HasDefaultBoard(const TCatalogue& Catalogue, const QString& DefaultProduct) {
    const QString number = DefaultProduct.isEmpty() ? QStringLiteral("99999999") : DefaultProduct;
    if (dynamic_cast<const TPaneele*>(Catalogue.FindProduct(number)) != nullptr) return true;
    for (const auto& group : Catalogue.ProductGroups())
        for (const auto& product : group->Products.Items())
            if ((product->Typ == ptPaneel || product->Typ == ptPaneelFeder) &&
                dynamic_cast<const TPaneele*>(product.get()) != nullptr)
                return true;
    return false;
}

} // namespace

void TMainWindow::FinalInit() {
    // Once: a second notification finds the work done.
    if (fFinalInitStarted) return;
    fFinalInitStarted = true;

    TAppSettings& settings = fContext.Settings;
    const TFolderValues& folders = settings.Folders();
    LoadProducts(fContext.Catalogue, folders.ProductPath, fCatalogueReporter);
    fContext.Images.SetImagePath(folders.ImagePath);
    fContext.Images.SetColorDepth(fColorDepth);
    TProductImageEnvironment images = fContext.ProductImageEnvironment();
    images.ColorDepth = fColorDepth;
    images.Reporter = &fCatalogueReporter;
    fContext.ProductImages.SetEnvironment(images);
    fContext.ProductImages.SetProgress({[this](const QString& Hint, int) {
                                            ShowStatus(0, Hint);
                                            fStatus->HintPanel().repaint();
                                            QApplication::setOverrideCursor(Qt::WaitCursor);
                                            setEnabled(false);
                                        },
                                        {},
                                        [this] {
                                            setEnabled(true);
                                            QApplication::restoreOverrideCursor();
                                            ShowStatus(0, QStringLiteral(" "));
                                        }});

    // Thumbnails only above 8 bits; made anew when the file is missing or was made for another
    // depth.
    const QString imageFile = folders.ProductPath + kProductImageFileName;
    if (fColorDepth > 8 &&
        (!QFileInfo::exists(imageFile) || settings.General().ColorRes != fColorDepth))
        SendNotification(this, nfRebuildImages);
    if (settings.General().ColorWarning && fColorDepth <= 8) {
        CloseSplash();
        // No display settings can be started from here: "Ja" continues as "Nein".
        if (fDialogs.Ask(kColorWarning, TAnswer::Yes | TAnswer::No | TAnswer::Ignore) ==
            TAnswer::Ignore) {
            settings.General().ColorWarning = false;
            settings.Store().WriteBool(kGeneralKey, QStringLiteral("ColorWarning"), false);
            settings.Store().Sync();
        }
    }
    if (fColorDepth > 8) SendNotification(this, nfLoadImages);
    CloseSplash();
    TellStartNotices();

    PresetNewAreaDefaults();

    fInitialised = true;
    // Plans a crashed run left are offered before anything else opens.
    StartAutosave();
    PostNotification(this, nfToolbar);
    PostNotification(this, nfTabs);
    ShowStatus(0, QStringLiteral(" "));
    PostNotification(this, nfOpenCommandLine);
}

// One message for all of it, so that a damaged settings file is not a row of boxes.
void TMainWindow::TellStartNotices() {
    QStringList notices = std::exchange(fStartNotices, {});
    notices << fContext.Settings.TakeNotices();
    if (fContext.Settings.Folders().DataFolderMissing)
        notices << QStringLiteral("Ohne Datenordner gibt es keinen Katalog; Einstellungen und "
                                  "Kataloge können nicht gespeichert werden.");
    if (!notices.isEmpty())
        fDialogs.ShowWarning(QStringLiteral("Hinweis beim Start"),
                             notices.join(QStringLiteral("\n\n")));
}

// The board article, pattern and substructure new areas are laid with. Without any board or
// panel in the catalogue there is no default: the laying commands then refuse with a message
// instead of laying with an empty article.
void TMainWindow::PresetNewAreaDefaults() {
    TGeneralSettings& general = fContext.Settings.General();
    PresetLayingDefaults(fContext, general.DefaultProduct);
    fNoDefaultBoard = !HasDefaultBoard(fContext.Catalogue, general.DefaultProduct);
    if (fNoDefaultBoard) fContext.Laying.CurrentPattern = nullptr;
    // The stored layout is read within the list's range already (anything else is layout 2).
    InitSubstructureDefaults(fContext, general);
}

void TMainWindow::RebuildProductImages() {
    fContext.ProductImages.RebuildProductImageList();
}

void TMainWindow::LoadProductImages() {
    fContext.ProductImages.LoadProductImageList();
}

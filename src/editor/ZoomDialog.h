#pragma once
// The zoom dialog ("Zoomfaktor:"): the entries of the zoom list as a radio group "Aktueller
// Faktor:", preset to the window's entry.

#include <QDialog>

class QButtonGroup;

class TZoomDialog : public QDialog {
    Q_OBJECT
public:
    explicit TZoomDialog(int ZoomIndex, QWidget* Parent = nullptr);
    int ZoomIndex() const;

private:
    QButtonGroup* fGroup;
};

// Shows the dialog; the chosen index, or the given one when it was cancelled.
int AskZoomIndex(int ZoomIndex, QWidget* Parent);

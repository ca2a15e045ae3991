#pragma once
// The board the editor tests lay with, and a plan window on a context that lays new areas with
// it.

#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "editor/PlanWindow.h"
#include "laying/LayingContext.h"
#include "offer/EngineContext.h"

#include <QTabBar>
#include <QtTest>

#include <memory>

// "D1", Bangkirai 14.5 cm wide and 4 m long, in the group "Terrassendielen". Further articles
// go into the group before it joins the catalogue.
inline std::unique_ptr<TProductGroup> BoardGroup() {
    auto group = std::make_unique<TProductGroup>(QStringLiteral("Terrassendielen"));
    auto board = std::make_unique<TPaneele>();
    board->ArtikelNr.SetText(QStringLiteral("D1"));
    board->Name.SetText(QStringLiteral("Bangkirai glatt"));
    board->Typ = ptPaneel;
    board->VBreite = 14.5;
    board->VLaenge = 400;
    group->Products.Add(std::move(board));
    return group;
}

// A new context with the board as the default of new areas, and a plan window on it, shown,
// 1000 x 750 pixels in its viewport. False when the window was not shown.
inline bool MakeBoardWindow(std::unique_ptr<TEngineContext>& Context, const TViewFlags& Flags,
                            TEditorSession& Session, std::unique_ptr<TPlanWindow>& Window) {
    Context = std::make_unique<TEngineContext>();
    Context->Catalogue.AddGroup(BoardGroup());
    PresetLayingDefaults(*Context, QStringLiteral("D1"));
    Session = {};
    Window = std::make_unique<TPlanWindow>(*Context, Flags, Session, nullptr);
    Window->resize(1000, 750 + Window->Tabs()->sizeHint().height());
    Window->show();
    return QTest::qWaitForWindowExposed(Window.get());
}

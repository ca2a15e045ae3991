# The files of the two widget-free libraries of editor/, read by editor/CMakeLists.txt to build
# them and by cmake/CheckLayering.cmake to check their includes. Every other file of editor/
# belongs to the plan window (tarv_editor).

# The drawing of a plan in its views.
set(TARV_PLAN_PAINTER_FILES
    PlanPainter.h
    PlanPainter.cpp
    AreaDrawing.cpp
    DimensionChains.cpp
    PlanPicture.h
    PlanPicture.cpp
    Selection.h
    ViewState.h)

# Editing a plan without widgets.
set(TARV_PLAN_EDITING_FILES
    AreaDrawingTool.h
    AreaDrawingTool.cpp
    EditorSession.h
    InteractionSupport.h
    InteractionSupport.cpp
    UndoHistory.h
    UndoHistory.cpp
    CopyPaste.h
    CopyPaste.cpp
    SelectionLists.h
    SelectionMoves.h
    SelectionMoves.cpp
    MoveTable.h
    MoveTable.cpp
    EditOperations.h
    EditOperations.cpp)

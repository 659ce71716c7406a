#pragma once
// The window forms of the layer commands: the Insert menu's pictures, Paste as Layer, the drag
// frame, and the layer editor's close.
class CommandRegistry;
class DesignWindow;

void registerLayerCommands(CommandRegistry& registry);

// Around each render: the layer drawing learns the selected row and the frame's place, and the
// frame and its drag picture follow what the drawing placed.
void beforeLayerDrawing(DesignWindow& win);
void afterLayerDrawing(DesignWindow& win);

void _mnuInsertPicture_Action(DesignWindow& win);
void _mnuInsertOnion_Action(DesignWindow& win);
void _mnuInsertPicClip_Action(DesignWindow& win);
void _mnuInsertOnionClip_Action(DesignWindow& win);
void _mEditPasteLayer_Action(DesignWindow& win);

// One line per area that registers menu commands; a later area's registration of a name replaces
// an earlier one.
#include "app/ApplicationCommands.h"
#include "app/CommandRegistry.h"
#include "design/ClipboardCommands.h"
#include "design/ClothAndTracingCommands.h"
#include "design/CommentBoxes.h"
#include "design/DesignWindowMenuCommands.h"
#include "design/KeyCommands.h"
#include "design/LayerCommands.h"
#include "design/MarkCommands.h"
#include "design/MenuLayerCommands.h"
#include "design/PaletteCommands.h"
#include "design/StructureCommands.h"
#include "windows/ChooserCommands.h"

void registerToolbarCommands(CommandRegistry& registry);

void registerAllCommands(CommandRegistry& registry) {
    registerApplicationCommands(registry);
    registerHelpCommands(registry);
    registerDesignWindowCommands(registry);
    registerPaletteCommands(registry);
    registerChooserCommands(registry);
    registerToolbarCommands(registry);
    registerCommentBoxCommands(registry);
    registerMarkCommands(registry);
    registerKeyCommands(registry);
    registerClipboardCommands(registry);
    registerClothAndTracingCommands(registry);
    registerStructureCommands(registry);
    registerMenuLayerCommands(registry);
    registerLayerCommands(registry);
}

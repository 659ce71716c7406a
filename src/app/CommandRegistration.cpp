// One line per area that registers menu commands.
#include "app/CommandRegistry.h"
#include "design/CommentBoxes.h"
#include "design/MarkCommands.h"
#include "design/PaletteCommands.h"
#include "windows/ChooserCommands.h"

void registerToolbarCommands(CommandRegistry& registry);

void registerAllCommands(CommandRegistry& registry) {
    registerPaletteCommands(registry);
    registerChooserCommands(registry);
    registerToolbarCommands(registry);
    registerCommentBoxCommands(registry);
    registerMarkCommands(registry);
}

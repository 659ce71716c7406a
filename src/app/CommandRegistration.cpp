// One line per area that registers menu commands.
#include "app/CommandRegistry.h"
#include "design/PaletteCommands.h"

void registerAllCommands(CommandRegistry& registry) {
    registerPaletteCommands(registry);
}

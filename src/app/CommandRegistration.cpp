// One line per area that registers menu commands.
#include "app/CommandRegistry.h"
#include "windows/ChooserCommands.h"

void registerAllCommands(CommandRegistry& registry) {
    (void)registry;
    registerChooserCommands(registry);
}

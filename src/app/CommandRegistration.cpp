// One line per area that registers menu commands.
#include "app/CommandRegistry.h"
#include "windows/ChooserCommands.h"

void registerToolbarCommands(CommandRegistry& registry);

void registerAllCommands(CommandRegistry& registry) {
    registerChooserCommands(registry);
    registerToolbarCommands(registry);
}

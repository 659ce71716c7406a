// One line per area that registers menu commands.
#include "app/CommandRegistry.h"

void registerToolbarCommands(CommandRegistry& registry);

void registerAllCommands(CommandRegistry& registry) {
    registerToolbarCommands(registry);
}

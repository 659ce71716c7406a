// One line per area that registers menu commands.
#include "app/CommandRegistry.h"
#include "design/MarkCommands.h"

void registerAllCommands(CommandRegistry& registry) {
    (void)registry;
    registerMarkCommands(registry);
}

// One line per area that registers menu commands.
#include "app/CommandRegistry.h"

void registerAllCommands(CommandRegistry& registry) {
    (void)registry;
}

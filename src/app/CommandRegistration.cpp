// One line per area that registers menu commands.
#include "app/CommandRegistry.h"
#include "design/CommentBoxes.h"

void registerAllCommands(CommandRegistry& registry) {
    registerCommentBoxCommands(registry);
}

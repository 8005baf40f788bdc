#include "game/match_handler.h"

void MatchHandler::JokerConvert(GridItem*, int) {}

engine::Task<> MatchHandler::Match(GridItem*) {
    co_return;
}

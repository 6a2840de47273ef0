// A closed terminal ends the game as a plain request to end does: the frame loop ends and
// the kit shuts down in order. Windows sends a windowed game no such thing, so there
// both calls do nothing.
#pragma once

// Called once SDL has started, so that its own handling of SIGTERM is in place.
void TakeHangUp();
void GiveBackHangUp();

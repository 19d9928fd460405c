#pragma once

// PulseAudio, which SDL's sound may go through (directly or as ALSA's default device), finds
// its server in the folder XDG_RUNTIME_DIR names. Where that variable is unset (a game started
// through su, sudo or a bare launcher) its client library falls back to files of its own: it
// makes ~/.config/pulse/<machine id>-runtime, a symlink to a new /tmp/pulse-* folder. When the
// user's session runtime folder, /run/user/<uid>, is there (made by the login manager, owned
// by the user, open to no one else), this names it, as a session would have: the library then
// finds the user's sound server there and makes nothing. Otherwise nothing changes.
void UseSessionRuntimeDirectory();

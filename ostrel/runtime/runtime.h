// The host side of the runtime: what the executable and the tests use to
// install a backend, configure folders and reset state. The module sees only
// ostrel/abi.h.
#pragma once

#include <string>

#include "ostrel/runtime/backend.h"

namespace ostrel {

class Storage;

// The backend every contract call forwards to; not owned. Null: every
// platform operation answers its failure value.
void set_backend(Backend* backend);
Backend* backend();

// Where persistent files and the loader log live. Empty until configured;
// storage then uses default_data_dir().
void set_data_dir(const std::string& dir);
const std::string& data_dir();
// $XDG_DATA_HOME/corvellamont, else ~/.local/share/corvellamont.
std::string default_data_dir();

// The folder asset paths resolve against (the module file's folder).
void set_asset_root(const std::string& dir);
const std::string& asset_root();

// The storage behind ostrel_jit_storage_*; not owned. Null: a file storage in
// data_dir() is made on first use.
void set_storage(Storage* storage);
Storage& storage();

// Starts writing what the storage keeps pending, without waiting for the disk:
// the frame loop calls it at the end of every frame. False while a write has
// failed; it is tried again at the next call.
bool flush_storage();
// Writes what is still pending and waits for it: the frame loop calls it when
// it ends. False when something could not be written.
bool finish_storage();

// Forgets every registered global, literal, reported id, the draw list, the
// window mailbox state and the loader log entries, as if the process had just
// started. The backend, storage, folders and loaded module are left alone.
void reset_runtime();

}  // namespace ostrel

// The stand-in's control channel: one text command per connection, one reply
// line ("ok ..." or "error ..."). Tests and the demo drive scenarios with it.
//
//   set NAME UNIT VALUE      get NAME UNIT          string NAME TEXT
//   getstring NAME           event NAME DATA        filename NAME PATH
//   aircraft PATH            frame RATE SPEED       key NAME DATA
//   frames PER_SECOND RATE SPEED                   frames off
//   image NAME SIZE          poke NAME OFFSET HEX   quit
//   ping                     wasm ...  (see WasmModuleHost)
//   atc [ENTRY...]           the ATC menu image: "PANEL_ATC", then the entries
//   ballast MB               MB MiB more of the kind of memory the menu lives in
//   sdk ...                  an add-on aircraft's SDK areas and events (see RunSdkCommand)
// Tokens with blanks go in double quotes: set "PLANE ALTITUDE" feet 5000
#pragma once

#include "simworld/SimWorld.h"
#include "simworld/WasmModule.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::standin {

// Blocks of the stand-in's own memory that hold what the server reads from the
// simulator's process (the ATC menu, an add-on's data), by name. They are
// private and read-write, reserved without access and then committed, as the
// simulator's own heap blocks are.
class MemoryImages {
public:
    virtual ~MemoryImages() = default;
    // Places a zero-filled image; its address, or nullopt when it cannot be made.
    virtual std::optional<std::uint64_t> Create(const std::string& name, std::size_t size) = 0;
    // Writes bytes into an image; false when they do not fit or there is no such image.
    virtual bool Write(const std::string& name, std::size_t offset, const std::vector<std::uint8_t>& bytes) = 0;
};

// The FSUIPC WASM module, once installed, and the aircraft profile being put
// together for its next load:
//   wasm install [VERSION]   the module appears (its fixed areas); 1.0.3 unless told
//   wasm lvar NAME VALUE     adds an lvar to the next profile
//   wasm lvars COUNT PREFIX  adds COUNT lvars PREFIX0 .. PREFIX<COUNT-1>, all 0
//   wasm hvar NAME           adds an H: event ("H:..." as the module names them)
//   wasm load                the aircraft of that profile loads; a new profile starts
//   wasm silent on|off       installed but not answering, or answering again
//   wasm set NAME VALUE      the aircraft changes an lvar
//   wasm get NAME            replies ok VALUE
//   wasm reloads             replies ok COUNT ("FSUIPC.Reload" events received)
//   wasm writes              replies ok NAME=VALUE ... (the lvar writes received, in order)
//   wasm fired               replies ok H:NAME ... (the H: events fired, in order)
//   wasm code                replies ok "CODE" ... (the calculator code received, in order)
//   wasm writes|fired|code new
//                            the same, only what came since the last "new" ask of
//                            that kind, which is then forgotten (the plain form no
//                            longer shows it either): a run of hours keeps nothing
class WasmModuleHost {
public:
    explicit WasmModuleHost(simworld::SimWorld& world) : world_(world) {}
    // tokens: the command's words after "wasm".
    std::string Run(const std::vector<std::string>& tokens);

private:
    simworld::SimWorld& world_;
    std::unique_ptr<simworld::WasmModule> module_;
    simworld::AircraftProfile next_;
};

// An add-on aircraft's own SDK (the PMDG aircraft's):
//   sdk area NAME SIZE       the aircraft creates an area; client writes to it are kept
//   sdk set NAME OFFSET WIDTH VALUE [OFFSET WIDTH VALUE ...]
//                            sets fields (WIDTH u8, u16, i16, u32 or f32) and
//                            publishes the area once: its on-set readers get a record
//   sdk events               replies ok #N=DATA ... (the "#N" events clients sent, in order)
//   sdk writes NAME          replies ok HEX ... (what clients wrote into the area, in order)
//   sdk events new / sdk writes NAME new
//                            the same, only what came since the last "new" ask,
//                            which is then forgotten
//   sdk failmap NAME         MapClientDataNameToID fails for that name from now on
// tokens: the command's words after "sdk".
std::string RunSdkCommand(simworld::SimWorld& world, const std::vector<std::string>& tokens);

// Calls fire a fixed number of times a second on a thread of its own, as the
// simulator draws its frames, until stopped: one control command starts a
// stream that would otherwise take a command per frame. The times are kept
// from the start, so the rate holds on average whatever each sleep lasts; a
// stream that fell more than a quarter second behind (the process was not
// scheduled) starts its count again rather than firing what it missed at once.
class FrameStream {
public:
    FrameStream() = default;
    ~FrameStream() { Stop(); }
    FrameStream(const FrameStream&) = delete;
    FrameStream& operator=(const FrameStream&) = delete;

    // Replaces a running stream. perSecond: 1 to 1000.
    void Start(double perSecond, std::function<void()> fire);
    // Returns once the stream's thread has ended: no call comes afterwards.
    void Stop();
    bool IsRunning() const { return thread_.joinable(); }

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
};

// Runs one command on the world, the memory images, the module and the frame
// stream; requestQuit is called for "quit".
std::string RunCommand(simworld::SimWorld& world, MemoryImages& images, WasmModuleHost& wasm, FrameStream& frames,
                       const std::string& line, const std::function<void()>& requestQuit);

}  // namespace tarvo::standin

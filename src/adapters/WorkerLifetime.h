// The workers of an adapter end when it is unloaded: each keeps the generation
// it started in and stops, writing nothing more, once that has changed. Data
// (and the lock a policy may need) only, so adapter state structs can hold it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace tarvo::adapters {

// How an unload ends a worker. Unlocked: it stops at its next step once the
// generation has moved on. UnderLock: the same, each write checked against the
// generation under WorkerLifetime::unloadLock, which the unload holds while
// raising it, so nothing of a worker's is written once an unload has returned.
// Never: an unload does not end it (the generic adapter's workers, which
// serve whichever aircraft is loaded); only the shutdown does.
enum class UnloadCheck : std::uint8_t { Unlocked, UnderLock, Never };
// Whether a worker's writes go on after shutdown (its pauses end at once), so
// that no button is left held.
enum class AtShutdown : std::uint8_t { StopWrites, WritesGoOn };

struct WorkerLifetime {
    std::atomic<std::uint32_t> generation{0};
    UnloadCheck unloadCheck = UnloadCheck::Unlocked;
    AtShutdown atShutdown = AtShutdown::StopWrites;
    mutable std::mutex unloadLock{};
    // Workers started and not yet ended.
    std::atomic<std::int32_t> running{0};
};

}  // namespace tarvo::adapters

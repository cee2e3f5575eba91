#include "recorder/Recorder.h"

#include "recorder/Channel.h"
#include "recorder/Layers.h"

namespace tarvo::recorder {

Recorder::Recorder(const platform::Ports& outside, Options options, LogLine log)
    : channel_(options.folder ? std::make_unique<Channel>(outside.files, std::move(options), std::move(log)) : nullptr),
      layers_(channel_ ? std::make_unique<Layers>(outside, *channel_) : nullptr),
      ports_(layers_ ? layers_->Ports() : outside) {}

Recorder::~Recorder() {
    Finish();
}

void Recorder::Record(std::string_view members) {
    if (channel_) channel_->Write(members);
}

std::optional<std::uint32_t> Recorder::FirstInCommand(std::string_view fact) {
    if (!channel_) return std::nullopt;
    const std::shared_ptr<CommandRun>& command = Channel::CurrentCommand();
    if (command == nullptr) return std::nullopt;
    const std::lock_guard<std::mutex> lock(command->mutex);
    if (command->noted.find(fact) != command->noted.end()) return std::nullopt;
    command->noted.emplace(fact);
    return command->code;
}

void Recorder::RecordSearch(std::string_view search, std::uint64_t address, std::uint64_t bytesFrom,
                            std::span<const std::uint8_t> bytes, bool stopped) {
    if (!channel_) return;
    Json line;
    line.Key("kind").String("search").Key("search").String(search).Key("found").Bool(address != 0);
    if (address != 0) {
        line.Key("address").Unsigned(address).Key("bytesFrom").Unsigned(bytesFrom).Key("bytes").Hex(bytes);
    }
    if (address == 0 && stopped) line.Key("stopped").Bool(true);
    channel_->Write(line.Text());
}

void CommandScope::Open(std::uint32_t code) {
    auto command = std::make_shared<CommandRun>();
    command->code = code;
    outer_ = Channel::SwapCommand(std::move(command));
    open_ = true;
}

void CommandScope::Close() {
    Channel::SwapCommand(std::move(outer_));
}

void Recorder::Begin() {
    if (channel_) channel_->Begin();
}

void Recorder::Finish() {
    if (channel_) channel_->Finish();
}

}  // namespace tarvo::recorder

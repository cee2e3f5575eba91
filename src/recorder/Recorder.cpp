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

void Recorder::Begin() {
    if (channel_) channel_->Begin();
}

void Recorder::Finish() {
    if (channel_) channel_->Finish();
}

}  // namespace tarvo::recorder

#pragma once
// The scenario command that answers the card before a rewarded video: `offer yes | offer no`.
namespace app {
void InstallOfferCommands();
}

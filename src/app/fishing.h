#pragma once
// Connects the fishing screen to the frame loop, the settings writer, the
// tackle file and the input layer, and registers it with the state machine.
void ConnectFishingScreen();

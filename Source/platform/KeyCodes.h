// The key codes the game names in its code: the DirectInput numbering (DIK) that the input layer,
// the key-name table and stored bindings all use. The full numbering lives in the two tables that
// translate it (platform/Input.cpp to scancodes, engine/input/KVR_DirectInput.cpp to key names);
// these are the keys the program itself looks for or binds by default, and the few more its tests
// type.
#pragma once

constexpr int kKeyEscape = 0x01;
constexpr int kKey1 = 0x02;
constexpr int kKey2 = 0x03;
constexpr int kKey3 = 0x04;
constexpr int kKeyBackspace = 0x0E; // "Back" in the key names
constexpr int kKeyTab = 0x0F;
constexpr int kKeyW = 0x11;
constexpr int kKeyE = 0x12;
constexpr int kKeyR = 0x13;
constexpr int kKeyP = 0x19;
constexpr int kKeyReturn = 0x1C;
constexpr int kKeyLeftControl = 0x1D;
constexpr int kKeyA = 0x1E;
constexpr int kKeyS = 0x1F;
constexpr int kKeyD = 0x20;
constexpr int kKeyK = 0x25;
constexpr int kKeyLeftShift = 0x2A;
constexpr int kKeyC = 0x2E;
constexpr int kKeyB = 0x30;
constexpr int kKeyN = 0x31;
constexpr int kKeyComma = 0x33;
constexpr int kKeyRightShift = 0x36;
constexpr int kKeyLeftAlt = 0x38; // "Left Menu" in the key names
constexpr int kKeySpace = 0x39;
constexpr int kKeyF1 = 0x3B;
constexpr int kKeyF4 = 0x3E;
constexpr int kKeyPadEnter = 0x9C; // the keypad's Enter, "Numpad Enter"
constexpr int kKeyRightControl = 0x9D;
constexpr int kKeyPrintScreen = 0xB7;
constexpr int kKeyRightAlt = 0xB8; // "Right Menu" in the key names
constexpr int kKeyUp = 0xC8;
constexpr int kKeyLeft = 0xCB;
constexpr int kKeyRight = 0xCD;
constexpr int kKeyDown = 0xD0;
constexpr int kKeyDelete = 0xD3;

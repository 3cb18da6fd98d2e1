#pragma once
// The pictures of the result screen, drawn ahead on a background queue while a measurement runs: the
// shared picture cache keeps them, so the screen opens without drawing its artwork on the main thread.

void prepareResultScreenPictures();

#pragma once
// Start-up step of the shell: the services it provides to the store and to other subsystems (the record of
// the registration screens, the one home screen) and the cloud's service operations the store and the shell
// call. installApplicationServices runs every start-up step the application needs before it launches.

void installShellServices();
void installApplicationServices();

#pragma once
// The other services' accounts on the demo's phone: a WeChat application that agrees to every sign-in
// request for the demo's WeChat user (asking the loopback OAuth host for the code and handing it back to the
// application), and a signed-in Xiaomi account. With them the window's WeChat and Xiaomi buttons lead
// through the real sign-in road.

void installDemoAccountServices();

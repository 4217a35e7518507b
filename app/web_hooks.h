#pragma once
// The browser build's hooks for the page's own scripts and the browser tests
// (web_hooks.cpp): what they read of the running game.

struct GameContext;

// The context the hooks read; the app that owns it outlives the page's calls.
void exposeToPage(GameContext& context);

set(ENGINE_UI_TESTS
  engine/ui/tap_menu_test.cpp
  engine/ui/push_button_test.cpp
  engine/ui/progress_bar_test.cpp
  engine/ui/scroll_pane_test.cpp
  engine/ui/paged_pane_test.cpp
  engine/ui/widgets_scene_test.cpp
)

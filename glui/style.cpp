// The panels' look: light grey, dark text, square corners, thin borders; disabled controls grey.
#include <imgui.h>

#include "glui/internal.h"

namespace gluimpl {

// Fills an ImGui style from the stock light theme, then overrides sizes and colours.
// Surface::create applies it to the context it has just made, and the drawing code reads the
// colours back from there.
void apply_style(ImGuiStyle& st) {
  // Must come first: it would overwrite the entries set below, and colours not named there keep
  // its values.
  ImGui::StyleColorsLight(&st);
  st.WindowPadding = ImVec2(0, 0);
  st.WindowBorderSize = 0;
  st.WindowRounding = 0;
  st.FramePadding = ImVec2(4, 3);
  st.FrameRounding = 0;
  st.FrameBorderSize = 1;
  st.PopupBorderSize = 1;
  st.PopupRounding = 0;
  st.ItemSpacing = ImVec2(4, 3);
  st.ItemInnerSpacing = ImVec2(4, 3);
  st.GrabRounding = 0;
  st.DisabledAlpha = 0.40f;
  st.AntiAliasedLines = false;  // crisp one-pixel frames

  ImVec4* c = st.Colors;
  const ImVec4 panel(0.831f, 0.831f, 0.816f, 1.0f);  // classic light grey
  const ImVec4 black(0.0f, 0.0f, 0.0f, 1.0f);
  c[ImGuiCol_Text] = black;
  c[ImGuiCol_TextDisabled] = ImVec4(0.50f, 0.50f, 0.50f, 1.0f);
  // Surface::frame clears the window to this colour; the panel's ImGui window draws no background
  // of its own.
  c[ImGuiCol_WindowBg] = panel;
  c[ImGuiCol_ChildBg] = panel;
  c[ImGuiCol_PopupBg] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
  c[ImGuiCol_Border] = ImVec4(0.40f, 0.40f, 0.40f, 1.0f);
  c[ImGuiCol_BorderShadow] = ImVec4(1.0f, 1.0f, 1.0f, 0.0f);
  c[ImGuiCol_FrameBg] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
  c[ImGuiCol_FrameBgHovered] = ImVec4(0.94f, 0.96f, 1.0f, 1.0f);
  c[ImGuiCol_FrameBgActive] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
  c[ImGuiCol_CheckMark] = black;
  c[ImGuiCol_Button] = ImVec4(0.90f, 0.90f, 0.89f, 1.0f);
  c[ImGuiCol_ButtonHovered] = ImVec4(0.96f, 0.96f, 0.95f, 1.0f);
  c[ImGuiCol_ButtonActive] = ImVec4(0.70f, 0.70f, 0.69f, 1.0f);
  // The chosen table row has this fill under white text, so it has to stay dark.
  c[ImGuiCol_Header] = ImVec4(0.20f, 0.38f, 0.66f, 1.0f);
  c[ImGuiCol_HeaderHovered] = ImVec4(0.20f, 0.38f, 0.66f, 1.0f);
  c[ImGuiCol_HeaderActive] = ImVec4(0.15f, 0.30f, 0.55f, 1.0f);
  c[ImGuiCol_TextSelectedBg] = ImVec4(0.55f, 0.70f, 0.95f, 1.0f);
  c[ImGuiCol_Separator] = ImVec4(0.50f, 0.50f, 0.50f, 1.0f);
}

}  // namespace gluimpl

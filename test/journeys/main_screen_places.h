#pragma once


// Where the main screen shows its controls in a first start's window on a 1920 x 1080 screen
// (the panels' fixed layout, the tool windows at their default places or moved into the canvas
// area), in client points.
namespace journey
{


   // The default design's cabinet colour, drawn on the canvas once it shows.
   constexpr unsigned int CABINET_RGB = 0x3F7F7F;
   constexpr unsigned int CABINET_TINT_RGB = 0x95B8B8;
   // More than the tool windows' colour buttons show of it: the canvas has drawn.
   constexpr long long AWAITED_CANVAS_PIXELS = 64 * 64;

   // The File menu: the first title, its six rows.
   constexpr int FILE_TITLE = 0;
   constexpr int FILE_ROWS = 6;
   constexpr int NEW_ROW = 0;
   constexpr int OPEN_PROJECT_ROW = 1;
   constexpr int SAVE_PROJECT_ROW = 2;
   constexpr int EXPORT_PNG_ROW = 3;
   constexpr int EXPORT_PSD_ROW = 4;
   constexpr int EXPORT_XML_ROW = 5;

   // The Layers menu: the second title, its five rows.
   constexpr int LAYERS_TITLE = 1;
   constexpr int LAYERS_ROWS = 5;
   constexpr int ADD_SCREEN_LAYER_ROW = 0;
   constexpr int ADD_IMAGE_LAYER_ROW = 1;

   // The View menu: the third title, its sixteen rows.
   constexpr int VIEW_TITLE = 2;
   constexpr int VIEW_ROWS = 16;
   constexpr int DATA_PATH_ROW = 7;

   struct place_t { int x; int y; operator POINT() const { return { x, y }; } };

   // The top panel.
   constexpr place_t SAVE_IMAGE_BUTTON{ 220, 40 };
   constexpr place_t BLACK_BACKGROUND_BOX{ 671, 39 };
   constexpr place_t RASTER_WIDTH_FIELD{ 382, 40 };
   constexpr place_t RASTER_HEIGHT_FIELD{ 550, 40 };

   // The right panel's layer list: the first two rows' figures.
   constexpr place_t FIRST_LAYER_ROW{ 1367, 523 };
   constexpr place_t SECOND_LAYER_ROW{ 1367, 640 };
   // Its first rows.
   constexpr RECT LAYER_LIST{ 1330, 470, 1600, 700 };

   // Below the menu bar and the top panel; right of the Screen Info window.
   constexpr int MENU_BAR_ROWS_END = 60;
   constexpr int CANVAS_LEFT = 280;
   // Where the right panel begins: its layer list's previews show cabinets too.
   constexpr int CANVAS_RIGHT = 1324;

   // Where the canvas draws the raster's origin at its first scale, one raster pixel a point.
   constexpr place_t CANVAS_RASTER_ORIGIN{ 282, 70 };
   // The canvas clear of the panels and the tool windows.
   constexpr RECT CANVAS_VIEW{ 290, 75, 1300, 600 };
   // On the default design's screen, clear of its labels: where a drag takes hold of it.
   constexpr place_t SCREEN_GRAB{ CANVAS_RASTER_ORIGIN.x + 200, CANVAS_RASTER_ORIGIN.y + 260 };

   // A path's first marker and its label, as the data path draws them.
   constexpr unsigned int START_MARKER_RGB = 0x00FF00;

   // The Screen Info window's value boxes and check boxes.
   constexpr place_t OFFSET_X_FIELD{ 152, 115 };
   constexpr place_t OFFSET_Y_FIELD{ 152, 138 };
   constexpr place_t CABINET_WIDTH_FIELD{ 152, 162 };
   constexpr place_t CABINET_HEIGHT_FIELD{ 152, 186 };
   constexpr place_t SCREEN_COLUMNS_FIELD{ 152, 210 };
   constexpr place_t SCREEN_ROWS_FIELD{ 152, 235 };
   constexpr place_t HALF_LAST_COLUMN_BOX{ 145, 379 };

   // The lower tool windows stand on the client's bottom edge: their default places would put
   // their bottoms below it, and the program moves each up into the canvas area.
   constexpr int CLIENT_BOTTOM = 880;

   // The Labels window's title and its name box; a lift drags it up by its title.
   constexpr int LABELS_HEIGHT = 357;
   constexpr int LABELS_TITLE_TOP = CLIENT_BOTTOM - LABELS_HEIGHT;
   constexpr place_t LABELS_TITLE{ 60, LABELS_TITLE_TOP + 15 };
   constexpr place_t LAYER_NAME_FIELD{ 125, LABELS_TITLE_TOP + 335 };
   constexpr int LABELS_LIFT = 100;
   constexpr place_t LIFTED_LABELS_TITLE{ LABELS_TITLE.x, LABELS_TITLE.y - LABELS_LIFT };
   constexpr place_t LIFTED_LAYER_NAME_FIELD{ LAYER_NAME_FIELD.x, LAYER_NAME_FIELD.y - LABELS_LIFT };

   // The Data-Flow Diagram's title, its pattern selector's first pattern box and its Pixel
   // Limit box.
   constexpr int DATA_FLOW_HEIGHT = 222;
   constexpr int DATA_FLOW_TITLE_TOP = CLIENT_BOTTOM - DATA_FLOW_HEIGHT;
   constexpr place_t DATA_FLOW_TITLE{ 350, DATA_FLOW_TITLE_TOP + 15 };
   constexpr place_t FIRST_PATTERN_BOX{ 242, DATA_FLOW_TITLE_TOP + 48 };
   constexpr int DATA_FLOW_LIFT = 100;
   constexpr place_t LIFTED_PIXEL_LIMIT_FIELD{ 335, DATA_FLOW_TITLE_TOP + 198 - DATA_FLOW_LIFT };

   // The Power window's Watts box and its total power line.
   constexpr int POWER_HEIGHT = 286;
   constexpr int POWER_TOP = CLIENT_BOTTOM - POWER_HEIGHT;
   constexpr place_t WATTS_FIELD{ 820, POWER_TOP + 221 };
   constexpr RECT TOTAL_POWER_LINE{ 600, POWER_TOP + 248, 780, POWER_TOP + 268 };

   constexpr int RASTER_LABEL_HEIGHT = 234;
   constexpr int RASTER_LABEL_TOP = CLIENT_BOTTOM - RASTER_LABEL_HEIGHT;


} // namespace journey

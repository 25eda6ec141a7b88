#pragma once


#include "led_design/format/value_text.h"
#include "led_design/screen/cabinet_key_set.h"
#include "led_design/screen/font_size.h"
#include "led_design/screen/snake_description.h"
#include "veru/string_array/string_array.h"


// Half-cabinet bits of m_iHalfColumns.
enum enum_half : int
{
   e_half_first_column = 1,
   e_half_last_column = 2,
   e_half_first_row = 4,
   e_half_last_row = 8,
};


constexpr ::color::color WHITE_COLOR{ 255, 255, 255, 255 };
constexpr ::color::color RED_COLOR{ 255, 0, 0, 255 };


class display_box
{
};


// Every persisted setting of a screen layer, in declaration order.
class BoxesLayerDescription :
   public display_box
{
public:


   int m_iBoxWidth = 128;
   int m_iBoxHeight = 128;
   int m_iColumns = 8;
   int m_iRows = 5;
   int m_bSkipBlankBoxes = 1;
   int m_iDataDiagramType = 0;
   int m_iPowerDiagramType = 0;
   ::cabinet_key_set m_setExcludeBoxes;
   int m_iHalfColumns = 0;
   ::snake_description m_descriptionData{ WHITE_COLOR };
   ::snake_description m_descriptionPower{ RED_COLOR };
   float m_fPhysW = 500.0f;
   float m_fPhysH = 500.0f;
   int m_bShowMM = 0;
   int m_bShowFT = 0;
   ::color::color m_colorBoxBorder = WHITE_COLOR;
   ::color::color m_colorCircle = WHITE_COLOR;
   int m_iCircleWidth = 2;
   int m_iGridWidth = 2;
   ::color::color m_colorBoxesNames = WHITE_COLOR;
   int m_bBoxesNamesReverse = 0;
   ::FontSize m_iBoxesNamesFontSize{ 40, &bound_font_size_or_auto };
   ::FontSize m_iLabelFontSize{ 30, &bound_font_size };
   ::FontSize m_iLayerNameFontSize{ 0, &bound_font_size_or_auto };
   int m_bDrawPower = 0;
   int m_bDrawSnake = 1;
   int m_bDrawPowerSnake = 1;
   int m_bDrawGrid = 0;
   int m_bDrawCircle = 0;
   int m_bDrawBoxes = 1;
   int m_bDrawBoxesNames = 0;
   int m_iPowerVolts = 110;
   int m_iPowerPhases = 3;
   int m_iPowerWatts = 200;
   int m_iWireAmps = 15;
   int m_iCornersMode = 1;
   int m_bDrawScreenSize = 1;
   int m_bDrawLayerName = 1;
   int m_bDrawInfoLine = 1;
   // Given by set_defaults, which every screen layer receives before use.
   float m_fWeightPerPanel = 0.0f;
   ::string m_strWeightPerPanelUnit;
   int m_bShowScreenWeight = 1;
   int m_bShowScreenDiagonal = 1;
   ::string m_strScreenDiagonalUnit;
   ::color::color m_colorLabelFont = WHITE_COLOR;
   ::color_array m_coloraBox;
   ::color_array m_coloraBoxTint;
   ::string_array m_straPConnectorNames;
   ::string_array m_straRConnectorNames;
   ::string_array m_straSConnectorNames;


   // Every field in order, lists deeply; a FontSize takes only its value.
   void copy_description(const BoxesLayerDescription & description) { *this = description; }


};

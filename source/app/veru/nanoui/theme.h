#pragma once


#include "veru/color/color.h"
#include "veru/nanoui/object.h"


namespace nanoui
{


   // The sizes, colours and icon glyphs one screen shares with its whole tree.
   class Theme :
      public ::nanoui::Object
   {
   public:


      float m_fIconScale = 0.6f;
      int m_iDefaultFontSize = 16;
      int m_iButtonFontSize = 20;
      int m_iTextBoxFontSize = 20;
      int m_iWindowCornerRadius = 2;
      int m_iWindowHeaderHeight = 30;
      int m_iWindowDropShadowSize = 10;
      int m_iButtonCornerRadius = 2;
      float m_fTabReserved = 0.75f;
      int m_iTabReserved1 = 5;
      int m_iTabReserved2 = 20;
      int m_iTabReserved3 = 160;
      int m_iTabReserved4 = 20;
      int m_iTabHorizontalPadding = 10;
      int m_iTabVerticalPadding = 2;
      ::color::color m_colorDropShadow{ 0, 0, 0, 128 };
      ::color::color m_colorTransparent{ 0, 0, 0, 0 };
      ::color::color m_colorBorderDark{ 29, 29, 29, 255 };
      ::color::color m_colorBorderLight{ 92, 92, 92, 255 };
      ::color::color m_colorBorderReserved{ 35, 35, 35, 255 };
      ::color::color m_colorText{ 255, 255, 255, 160 };
      ::color::color m_colorDisabledText{ 255, 255, 255, 80 };
      ::color::color m_colorTextShadow{ 0, 0, 0, 160 };
      ::color::color m_colorIcon;
      ::color::color m_colorButtonTopFocused{ 64, 64, 64, 255 };
      ::color::color m_colorButtonBottomFocused{ 48, 48, 48, 255 };
      ::color::color m_colorButtonTopUnfocused{ 74, 74, 74, 255 };
      ::color::color m_colorButtonBottomUnfocused{ 58, 58, 58, 255 };
      ::color::color m_colorButtonTopPushed{ 41, 41, 41, 255 };
      ::color::color m_colorButtonBottomPushed{ 29, 29, 29, 255 };
      ::color::color m_colorWindowFillUnfocused{ 43, 43, 43, 230 };
      ::color::color m_colorWindowFillFocused{ 45, 45, 45, 230 };
      ::color::color m_colorWindowTitleUnfocused{ 220, 220, 220, 160 };
      ::color::color m_colorWindowTitleFocused{ 255, 255, 255, 190 };
      ::color::color m_colorWindowHeaderTop;
      ::color::color m_colorWindowHeaderBottom;
      ::color::color m_colorWindowHeaderSeparatorTop;
      ::color::color m_colorWindowHeaderSeparatorBottom;
      ::color::color m_colorPopupFill{ 50, 50, 50, 255 };
      ::color::color m_colorPopupTransparent{ 50, 50, 50, 0 };
      int m_iCheckBoxIcon = 0xF00C;
      int m_iMessageInformationIcon = 0xF05A;
      int m_iMessageQuestionIcon = 0xF059;
      int m_iMessageWarningIcon = 0xF071;
      int m_iMessageAlternativeButtonIcon = 0xF057;
      int m_iMessagePrimaryButtonIcon = 0xF00C;
      int m_iPopupChevronRightIcon = 0xF054;
      int m_iPopupChevronLeftIcon = 0xF053;
      int m_iTextBoxUpIcon = 0xF077;
      int m_iTextBoxDownIcon = 0xF078;


      Theme();
      ~Theme() override;


   };


} // namespace nanoui

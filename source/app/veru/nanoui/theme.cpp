#include "veru/nanoui/theme.h"


namespace nanoui
{


   // The copies are taken once: the fields are separate afterwards.
   Theme::Theme() :
      m_colorIcon(m_colorText),
      m_colorWindowHeaderTop(m_colorButtonTopUnfocused),
      m_colorWindowHeaderBottom(m_colorButtonBottomUnfocused),
      m_colorWindowHeaderSeparatorTop(m_colorBorderLight),
      m_colorWindowHeaderSeparatorBottom(m_colorBorderDark)
   {

   }


   Theme::~Theme() = default;


} // namespace nanoui

#pragma once


#include "veru/collection/array.h"


class boxes_layer;
class snake_description;


namespace datagram
{


   // One cabinet on a generated path.
   class box
   {
   public:


      int m_iColumn = -1;
      int m_iRow = -1;
      float m_fLeft = 0.0f;
      float m_fTop = 0.0f;
      float m_fRight = 0.0f;
      float m_fBottom = 0.0f;
      unsigned char m_bStart = 0;
      unsigned char m_bStartSet = 0;
      unsigned char m_bEnd = 0;
      unsigned char m_bEndSet = 0;
      long long m_iNumber = -1;


   };


} // namespace datagram


// The generated path of one kind of a screen layer, with its back references.
class snake
{
public:


   int m_iArrowSize = 3;
   bool m_bPower = false;
   ::array < ::datagram::box > m_boxa;
   ::boxes_layer * m_player = nullptr;
   ::snake_description * m_pdescription = nullptr;
   float m_fShiftX = 0.0f;
   float m_fShiftY = 0.0f;


   snake(::boxes_layer * player, ::snake_description * pdescription, bool bPower) :
      m_bPower(bPower), m_player(player), m_pdescription(pdescription) {}
   snake(const snake &) = delete;
   snake & operator = (const snake &) = delete;


};

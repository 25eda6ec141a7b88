#pragma once


#include "veru/task_tool/task_tool_item.h"


namespace draw2d
{


   // One share of a row blend: every row_step-th row from first_row up to end_row of the
   // source over the destination, so that several tasks can blend one block at once.
   class task_tool_item :
      virtual public ::task_tool_item
   {
   public:


      int m_iRowStep = 0;
      int m_iFirstRow = 0;
      int m_iEndRow = 0;
      int m_iRowWidth = 0;
      unsigned char * m_pDestination = nullptr;
      const unsigned char * m_pSource = nullptr;
      // Run lengths per source pixel, used only when both are given.
      const unsigned char * m_pOpaqueRunMap = nullptr;
      const unsigned char * m_pTransparentRunMap = nullptr;
      // Memory byte of red, green, blue and alpha.
      unsigned char m_uchaChannel[4] = { 2, 1, 0, 3 };
      int m_iRunMapStride = 0;
      int m_iSkip = 0;
      int m_iSourceStride = 0;
      int m_iDestinationStride = 0;
      unsigned char m_uchOpacity = 0;


      task_tool_item();
      ~task_tool_item() override;


      // Blends the item's rows; nothing when skipped or at opacity 0.
      bool run() override;


   };


   // The identifier the drawing department registers the item's factory under.
   inline constexpr int g_iTaskToolItemAtomKind = 3;


   // Premultiplied source over destination for the item's rows, at its opacity.
   void blend_task_rows(::draw2d::task_tool_item * pitem);


} // namespace draw2d

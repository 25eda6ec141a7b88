#pragma once


class task_tool;


namespace draw2d
{


   class task_tool_item;


   // A premultiplied source block over a destination block of the same size, at an
   // opacity, with the source's run maps when it has them (both or neither are used).
   struct row_blend_job
   {

      int m_iWidth = 0;
      int m_iHeight = 0;
      unsigned char * m_pDestination = nullptr;
      int m_iDestinationStride = 0;
      const unsigned char * m_pSource = nullptr;
      int m_iSourceStride = 0;
      const unsigned char * m_pOpaqueRunMap = nullptr;
      const unsigned char * m_pTransparentRunMap = nullptr;
      int m_iRunMapStride = 0;
      unsigned char m_uchOpacity = 255;
      // Memory byte of red, green, blue and alpha.
      unsigned char m_uchaChannel[4] = { 2, 1, 0, 3 };

   };


   // Packed 32-bit rows of that size, at full opacity and without run maps.
   ::draw2d::row_blend_job packed_row_blend_job(int iWidth, int iHeight, unsigned int * puDestination, const unsigned int * puSource);


   // The item that blends the job's rows iFirstRow, iFirstRow + iRowStep, ...
   void set_row_blend_share(::draw2d::task_tool_item & item, const ::draw2d::row_blend_job & job, int iFirstRow, int iRowStep);


   // Cuts the job into one item per share of the tool (each worker and the caller), the
   // rows interleaved by the share count, and runs them at once; returns when all are done.
   void blend_rows_in_parallel(::task_tool * ptasktool, const ::draw2d::row_blend_job & job);


} // namespace draw2d

#pragma once


namespace draw2d_gdiplus
{


   // GDI+ is started once for the process and shut down when its last user lets go.
   // A failed start-up leaves nothing behind, so a later request tries again.
   void defer_gdiplus_startup(unsigned int uVersion = 1);
   bool is_gdiplus_started();
   void add_gdiplus_user();
   void release_gdiplus_user();


   // How often this component called GdiplusStartup and GdiplusShutdown.
   struct gdiplus_call_counts
   {
      int m_iStartup = 0;
      int m_iShutdown = 0;
   };

   gdiplus_call_counts gdiplus_calls();


} // namespace draw2d_gdiplus

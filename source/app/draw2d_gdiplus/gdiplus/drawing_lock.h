#pragma once


struct critical_section;


namespace draw2d_gdiplus
{


   // The process's drawing mutex: fonts empty their text caches, text is measured, drawn and
   // added to paths under it.
   ::critical_section * drawing_mutex();


   class drawing_lock
   {
   public:


      drawing_lock();
      ~drawing_lock();

      drawing_lock(const drawing_lock &) = delete;
      drawing_lock & operator = (const drawing_lock &) = delete;


   };


} // namespace draw2d_gdiplus

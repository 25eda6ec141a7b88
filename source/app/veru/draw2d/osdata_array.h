#pragma once


namespace draw2d
{


   // What a drawing back-end built for a description: eight native words, each with a flag
   // that says whether it still matches the description.
   class osdata_array
   {
   public:


      static constexpr int s_iCount = 8;


      void * m_osdata[s_iCount] = {};
      bool m_baCurrent[s_iCount] = {};


      void clear_os_data();
      void clear_current_flags();
      bool is_current(int iIndex) const { return m_baCurrent[iIndex]; }
      void * os_data(int iIndex = 0) const { return m_osdata[iIndex]; }


   };


} // namespace draw2d

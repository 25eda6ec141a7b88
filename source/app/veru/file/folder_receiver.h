#pragma once


namespace file { class path; }


namespace file
{


   // Whoever collects folders offered by the system (such as the wallpaper folder).
   class folder_receiver
   {
   public:


      virtual ~folder_receiver() = default;

      virtual void add_folder(const ::file::path & path, int iKind) = 0;


   };


} // namespace file

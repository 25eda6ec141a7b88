#pragma once


#include "veru/file/path.h"
#include "veru/object/object.h"
#include "veru/string/string.h"


namespace platform { class node; }


namespace apex
{


   // Finds and starts the program of an application identifier that no running instance
   // answers for. The identifier may come from another process: only a group and a name
   // of letters, digits and "_.-" around one "/" are taken.
   class app_launcher :
      virtual public ::object
   {
   public:


      ::string m_strApplicationIdentifier;
      ::string m_strPlatform;


      app_launcher();
      ~app_launcher() override;


      // Neither part empty nor made of dots alone, so the file name cannot leave its folder.
      static bool is_valid_application_identifier(const ::scoped_string & scopedstrApplicationIdentifier);
      // The identifier with "-" and "/" made "_".
      static ::string identifier_file_title(const ::scoped_string & scopedstrApplicationIdentifier);

      // Throws for an identifier that is not valid.
      virtual void setup(::particle * pparticleOwner, const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrApplicationIdentifier);
      virtual ::string executable_extension();
      // The last-run path when it exists and names this application's program, else the
      // identifier's program in the executable folder when it exists, else the store's
      // launcher (unchecked).
      virtual ::string executable_path();
      virtual ::string parameters();
      // Hands the identifier to the node's link opening.
      bool run() override;


   protected:


      virtual ::platform::node * launcher_node();
      virtual ::file::path last_run_path();
      virtual ::file::path executable_folder();
      virtual ::file::path store_launcher_path();
      virtual bool executable_exists(const ::file::path & path);
      // The file names a last-run path may end with: the identifier's program, the store's
      // launcher and the generic host program.
      bool is_expected_executable_name(const ::file::path & path);


   };


} // namespace apex

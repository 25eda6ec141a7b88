#pragma once


#include "veru/platform/logger.h"


// A logger with a log switch: while it is off nothing is written.
class log :
   public ::logger
{
public:


   bool m_bLog = true;
   bool m_bOption = false;
   bool m_bReservedA = false;
   bool m_bReservedB = false;
   bool m_bReservedC = false;


   ~log() override;


   // The log switch also turns on for "log.txt" in the profile folder or a "--log" argument.
   void initialize(::particle * pparticleOwner) override;


   virtual void set_option(bool bOption);
   virtual bool get_option();


   // The named entry in the folder is a file: a folder so named, or no folder
   // (which would mean the current one), does not count; failures other than
   // file or path not found throw.
   static bool marker_file_present(const ::scoped_string & scopedstrFolder, const char * pszName);


};

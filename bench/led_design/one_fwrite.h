#pragma once


#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>


namespace led_design_bench
{


   // The reference of a file writer: the bytes it wrote to the path, written again with one
   // fwrite per iteration; the file is removed afterwards.
   inline void write_the_same_bytes_with_one_fwrite(benchmark::State & state, const std::string & strPath)
   {

      std::string strBytes;

      {

         std::ifstream stream(strPath, std::ios::binary);

         strBytes.assign(std::istreambuf_iterator < char >(stream), {});

      }

      for (auto _ : state)
      {

         FILE * pfile = std::fopen(strPath.c_str(), "wb");

         if (pfile == nullptr)
         {

            state.SkipWithError("the file cannot be created");

            break;

         }

         std::fwrite(strBytes.data(), 1, strBytes.size(), pfile);

         std::fclose(pfile);

      }

      std::error_code errorcode;

      std::filesystem::remove(strPath, errorcode);

   }


} // namespace led_design_bench

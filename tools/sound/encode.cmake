# Encodes every WAV in WAV_DIR as an MP3 in MP3_DIR with LAME: music ("BGM_…") at
# 128 kbps joint stereo, effects at 96 kbps mono, 44.1 kHz. CBR, no ReplayGain analysis
# and no ID3 tag, so the same WAV always gives the same bytes; the LAME tag stays, so
# the decoder trims the encoder's padding and the music loops without a gap.
#   cmake -DLAME=<lame> -DWAV_DIR=<dir> -DMP3_DIR=<dir> -P encode.cmake
file(GLOB wavs ${WAV_DIR}/*.wav)
if(NOT wavs)
  message(FATAL_ERROR "no WAV files in ${WAV_DIR}")
endif()
foreach(wav ${wavs})
  get_filename_component(name ${wav} NAME_WE)
  if(name MATCHES "^BGM_")
    set(mode -b 128 -m j)
  else()
    set(mode -b 96 -m m)
  endif()
  execute_process(COMMAND ${LAME} --quiet --noreplaygain --cbr -q 2 ${mode} ${wav}
                          ${MP3_DIR}/${name}.mp3 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lame failed on ${wav}")
  endif()
endforeach()

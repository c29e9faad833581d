/*
 * Registers the picture resources, then decodes the program JPEG; a failed read gives a null
 * image.
 */
#include "resources/ProgramPicture.h"

#include <QImageReader>

static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace ovr {

QImage LoadProgramPicture() {
  InitPictureResources();
  QImageReader reader(":/pictures/program.jpg", "jpeg");
  return reader.read();
}

}  // namespace ovr
